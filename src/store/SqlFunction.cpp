/*
 * Registers a C function on a connection only when a probe query calling it with nArg zeros, such
 * as SELECT name(0,0) for two, fails to prepare, so a function already known, built in or declared
 * earlier, is left as it is.
 */
#include "store/SqlFunction.h"

#include <SQLiteCpp/Exception.h>

#include <string>

namespace quorvex {

void DeclareSqlFunction(SQLite::Database& db, const char* name, int nArg,
                        void (*body)(sqlite3_context*, int, sqlite3_value**)) {
    std::string probeSql = "SELECT " + std::string(name) + "(";
    for (int i = 0; i < nArg; ++i) probeSql += i == 0 ? "0" : ",0";
    sqlite3_stmt* probe = nullptr;
    const int known =
        sqlite3_prepare_v2(db.getHandle(), (probeSql + ")").c_str(), -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (known == SQLITE_OK) return;
    const int made =
        sqlite3_create_function_v2(db.getHandle(), name, nArg, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                   nullptr, body, nullptr, nullptr, nullptr);
    if (made != SQLITE_OK) throw SQLite::Exception(db.getHandle(), made);
}

}  // namespace quorvex
