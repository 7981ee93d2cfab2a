/*
 * Prepares a query with the engine's own call and steps it; any result but a row or the end throws
 * as a SQLiteCpp exception, and the statement is finalized when the reader goes.
 */
#include "store/RowReader.h"

#include <SQLiteCpp/Exception.h>

namespace quorvex {

namespace {

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    const int result =
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw SQLite::Exception(db, result);
    }
    return statement;
}

}  // namespace

RowReader::RowReader(SQLite::Database& db, const std::string& sql)
    : db_(db.getHandle()), statement_(Prepare(db_, sql), sqlite3_finalize) {}

bool RowReader::Step() {
    const int result = sqlite3_step(Row());
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw SQLite::Exception(db_, result);
}

}  // namespace quorvex
