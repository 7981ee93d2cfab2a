#pragma once

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

namespace quorvex {

// Makes the SQL function name(nArg arguments) known to db as body, once per connection: a
// later call finds it there and leaves it, since the engine refuses to replace a function
// while another statement runs. Throws SQLite::Exception when the engine refuses it.
void DeclareSqlFunction(SQLite::Database& db, const char* name, int nArg,
                        void (*body)(sqlite3_context*, int, sqlite3_value**));

}  // namespace quorvex
