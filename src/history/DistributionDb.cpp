#include "history/DistributionDb.h"

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "model/Numbers.h"
#include "store/PrivateTempDirectory.h"
#include "store/ScopedSavepoint.h"
#include "store/SqliteUri.h"

namespace quorvex {

namespace {

std::string SpecialColumn(int number) {
    return TwoDigits(number) + "T";
}

std::string CreateTableSql() {
    std::string sql = "CREATE TABLE 号码分布 (总期数 TEXT";
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) sql += ", \"" + TwoDigits(n) + "\" TEXT";
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        sql += ", \"" + SpecialColumn(n) + "\" TEXT";
    return sql + ", 已完成 TEXT, ID INTEGER)";
}

// Places: 1 the issue, 2..36 the number columns, 37..71 the special-number columns, 72 ID.
constexpr int kIssuePlace = 1;
constexpr int kFirstNumberPlace = 2;
constexpr int kFirstSpecialPlace = kFirstNumberPlace + kHighestNumber;
constexpr int kIdPlace = kFirstSpecialPlace + kHighestNumber;

std::string InsertSql() {
    std::string columns = "总期数";
    std::string places = "?";
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) columns += ",\"" + TwoDigits(n) + "\"";
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        columns += ",\"" + SpecialColumn(n) + "\"";
    columns += ",ID";
    for (int place = kIssuePlace + 1; place <= kIdPlace; ++place) places += ",?";
    return "INSERT INTO 号码分布 (" + columns + ") VALUES (" + places + ")";
}

void BindNumber(SQLite::Statement& insert, int firstPlace, int number) {
    if (number < kLowestNumber || number > kHighestNumber)
        throw std::out_of_range("history number " + std::to_string(number) + " names no column");
    insert.bind(firstPlace + number - 1, std::to_string(number));
}

void CopyCompletedDraws(SQLite::Statement& history, SQLite::Database& distribution) {
    SQLite::Statement insert(distribution, InsertSql());
    constexpr int kSpecialColumn = 8;
    while (history.executeStep()) {
        // Wide, so a damaged issue shows as it is stored until the player removes it.
        const std::int64_t issue = history.getColumn(0).getInt64();
        insert.bind(kIssuePlace, std::to_string(issue));
        for (int column = 1; column <= kTicketSize; ++column)
            if (!history.getColumn(column).isNull())
                BindNumber(insert, kFirstNumberPlace, history.getColumn(column).getInt());
        if (!history.getColumn(kSpecialColumn).isNull())
            BindNumber(insert, kFirstSpecialPlace, history.getColumn(kSpecialColumn).getInt());
        insert.bind(kIdPlace, issue);
        insert.exec();
        insert.reset();
        insert.clearBindings();
    }
}

void RemoveOldDistributionDb(const std::filesystem::path& path) {
    // A journal left by a crashed run would otherwise be played back into the new file.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::path file = path;
        file += suffix;
        std::filesystem::remove(file);
    }
}

}  // namespace

std::filesystem::path CreateDistributionDb(const std::filesystem::path& path) {
    std::filesystem::path file = path;
    if (file.empty()) {
        file = PrivateTempDirectory() / kDistributionFileName;
        RemoveOldDistributionDb(file);
    }
    // A given path may lie in a folder shared with other users: never follow a planted link.
    SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOFOLLOW);
    CreateDistributionTable(db);
    return file;
}

void CreateDistributionTable(SQLite::Database& db) {
    db.exec(CreateTableSql());
}

std::string BuildDistributionConnectionString(const std::filesystem::path& path) {
    return SqliteFileUri(path, "rw");
}

void RebuildDistribution(SQLite::Database& main, SQLite::Database& distribution) noexcept {
    try {
        // A history that cannot be read leaves the table empty; a table that cannot be
        // emptied gets the new rows after the old ones.
        std::optional<SQLite::Statement> history;
        try {
            history.emplace(main,
                            "SELECT 总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 FROM "
                            "历史记录 WHERE 已完成='Y' ORDER BY 总期数 ASC");
        } catch (const std::exception&) {
        }
        ScopedSavepoint savepoint(distribution, "rebuild_distribution");
        try {
            distribution.exec("DELETE  FROM 号码分布 ");
        } catch (const std::exception&) {
        }
        try {
            if (history) CopyCompletedDraws(*history, distribution);
        } catch (const std::exception&) {
            // The refill ends at the first bad row; the rows before it are kept.
        }
        savepoint.Release();
    } catch (...) {
        // The table is derived data and is refilled at the next change or start.
    }
}

}  // namespace quorvex
