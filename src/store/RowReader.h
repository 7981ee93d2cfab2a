#pragma once

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quorvex {

// A query stepped and read through the engine's own calls, for the loops over every ticket
// of a full pick: SQLiteCpp's per-cell objects (each copies a shared pointer) cost those
// loops more than the engine takes to step through the rows.
class RowReader {
  public:
    RowReader(SQLite::Database& db, const std::string& sql);

    // Stands on the next row; false after the last. A failure throws as SQLiteCpp's step
    // throws, so a stop's interrupt is told apart the same way (CutByStop).
    bool Step();

    sqlite3_stmt* Row() const { return statement_.get(); }
    int Int(int column) const { return sqlite3_column_int(Row(), column); }
    bool IsNull(int column) const { return sqlite3_column_type(Row(), column) == SQLITE_NULL; }

  private:
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
};

}  // namespace quorvex
