#pragma once

#include <filesystem>
#include <stdexcept>

#include "store/DbPageUsage.h"

namespace SQLite {
class Database;
}

namespace quorvex {

// Thrown for a database file that must not be used, copied over the backup or compacted.
// what() says in one Chinese clause what is wrong with it ("缺少数据表“历史记录”").
class DamagedDatabase : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class DbAccess { ReadWrite, ReadOnly };

// Pages reads every page in use (about 1 s on the full pick); Tables reads only the schema and
// the header, which finds a file that is no database or lacks a table in milliseconds. A
// start that checks only the tables before its window leaves the pages to CheckOpenLotteryDb
// beside the window (BackgroundUpkeep).
enum class DbCheckDepth { Pages, Tables };

// Checks that the file is an SQLite database whose pages pass PRAGMA quick_check and which
// holds every table and column of the delivered database (extra ones are allowed), and
// returns its page counts. ReadWrite is for the database itself: opening it rolls back a
// journal left by a crash, so the file is checked as it will be used and may be copied
// when this returns; a file the system lets us only read throws ReadOnlyData. ReadOnly is
// for a file that must not change, such as the backup.
// Throws DamagedDatabase when the check fails; other failures (a file locked by another
// program, a read error) propagate as they are.
DbPageUsage CheckLotteryDb(const std::filesystem::path& file, DbAccess access,
                           DbCheckDepth depth = DbCheckDepth::Pages);

// The whole check on a connection the caller opened, inside the caller's read transaction
// when it holds one, so what was checked is what the caller reads next. Throws as above.
DbPageUsage CheckOpenLotteryDb(SQLite::Database& db);

}  // namespace quorvex
