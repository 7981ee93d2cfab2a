#include "store/RowPredicate.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <string>
#include <utility>

namespace quorvex {

namespace {

thread_local const std::function<bool(std::int64_t)>* current = nullptr;

void Answer(sqlite3_context* result, int, sqlite3_value** arguments) {
    sqlite3_result_int(result, current && (*current)(sqlite3_value_int64(arguments[0])) ? 1 : 0);
}

void Declare(SQLite::Database& db) {
    sqlite3_stmt* probe = nullptr;
    const int known = sqlite3_prepare_v2(
        db.getHandle(), ("SELECT " + std::string(RowPredicate::kFunction) + "(0)").c_str(), -1,
        &probe, nullptr);
    sqlite3_finalize(probe);
    if (known == SQLITE_OK) return;
    const int made = sqlite3_create_function_v2(db.getHandle(), RowPredicate::kFunction, 1,
                                                SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, Answer,
                                                nullptr, nullptr, nullptr);
    if (made != SQLITE_OK) throw SQLite::Exception(db.getHandle(), made);
}

}  // namespace

RowPredicate::RowPredicate(SQLite::Database& db, std::function<bool(std::int64_t)> holds)
    : holds_(std::move(holds)), outer_(current) {
    Declare(db);
    current = &holds_;
}

RowPredicate::~RowPredicate() {
    current = outer_;
}

}  // namespace quorvex
