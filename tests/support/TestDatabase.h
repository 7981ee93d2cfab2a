#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstdint>
#include <memory>

#include "support/TempFolder.h"

namespace quorvex::testing {

// Inserts a bare history row (numbers and 已完成 = 'Y', no statistics).
void InsertDraw(SQLite::Database& db, std::int32_t issue, const std::array<int, 7>& basic,
                int special);

// A delivered database in a temporary folder with an open connection to it.
class TestDatabase {
  public:
    TestDatabase();

    SQLite::Database& db() { return *db_; }
    const std::filesystem::path& file() const { return file_; }

    void AddDraw(std::int32_t issue, const std::array<int, 7>& basic, int special) {
        InsertDraw(*db_, issue, basic, special);
    }

  private:
    TempFolder folder_;
    std::filesystem::path file_;
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace quorvex::testing
