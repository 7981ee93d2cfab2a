#include "store/DbCheck.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/DeliveredSchema.h"
#include "store/ReadOnlyData.h"
#include "store/SqliteUri.h"

namespace quorvex {

namespace {

struct TableColumns {
    std::string table;
    std::vector<std::string> columns;
};

std::vector<std::string> ColumnsOf(SQLite::Database& db, const std::string& table) {
    SQLite::Statement query(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    query.bind(1, table);
    std::vector<std::string> columns;
    while (query.executeStep()) columns.push_back(query.getColumn(0).getString());
    return columns;
}

// Read from the program's own schema, so the check can never disagree with what a new
// data folder gets.
const std::vector<TableColumns>& DeliveredTables() {
    static const std::vector<TableColumns> tables = [] {
        SQLite::Database delivered(":memory:", SQLite::OPEN_READWRITE);
        delivered.exec(std::string(DeliveredSchemaSql()));
        SQLite::Statement names(
            delivered, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        std::vector<TableColumns> result;
        while (names.executeStep()) {
            std::string table = names.getColumn(0).getString();
            std::vector<std::string> columns = ColumnsOf(delivered, table);
            result.push_back({std::move(table), std::move(columns)});
        }
        return result;
    }();
    return tables;
}

void CheckTables(SQLite::Database& db) {
    for (const TableColumns& wanted : DeliveredTables()) {
        const std::vector<std::string> found = ColumnsOf(db, wanted.table);
        if (found.empty()) throw DamagedDatabase("缺少数据表“" + wanted.table + "”");
        const std::set<std::string> present(found.begin(), found.end());
        for (const std::string& column : wanted.columns) {
            if (!present.contains(column)) {
                throw DamagedDatabase("数据表“" + wanted.table + "”缺少列“" + column + "”");
            }
        }
    }
}

int PrimaryCode(const SQLite::Exception& error) {
    return error.getErrorCode() & 0xFF;
}

// The check proper, with the engine's verdicts on the file told as damage.
template <typename Body>
DbPageUsage TellingDamage(Body body) {
    try {
        return body();
    } catch (const SQLite::Exception& error) {
        if (PrimaryCode(error) == SQLITE_NOTADB) throw DamagedDatabase("不是可以读取的数据库文件");
        if (PrimaryCode(error) == SQLITE_CORRUPT) throw DamagedDatabase("数据库内部结构已损坏");
        throw;
    }
}

DbPageUsage Check(SQLite::Database& db, DbCheckDepth depth) {
    if (depth == DbCheckDepth::Pages) {
        // quick_check reads and checks every page of every table. integrity_check adds only
        // the comparison of indexes with their tables, and the delivered tables have none:
        // on the full pick (240 MB) both take about 1.05 s of processor time.
        const std::string verdict = db.execAndGet("PRAGMA quick_check(1)").getString();
        if (verdict != "ok") throw DamagedDatabase("数据库内部结构已损坏");
    }
    CheckTables(db);

    DbPageUsage usage;
    usage.pageCount = db.execAndGet("PRAGMA page_count").getInt64();
    usage.freePages = db.execAndGet("PRAGMA freelist_count").getInt64();
    return usage;
}

}  // namespace

DbPageUsage CheckLotteryDb(const std::filesystem::path& file, DbAccess access, DbCheckDepth depth) {
    return TellingDamage([&] {
        const bool readWrite = access == DbAccess::ReadWrite;
        SQLite::Database db(
            SqliteFileUri(file, readWrite ? "rw" : "ro"),
            (readWrite ? SQLite::OPEN_READWRITE : SQLite::OPEN_READONLY) | SQLite::OPEN_URI);
        // SQLite quietly opens a file it may not write read-only; every later save would fail.
        if (readWrite && sqlite3_db_readonly(db.getHandle(), "main") == 1) ThrowReadOnlyFile(file);
        return Check(db, depth);
    });
}

DbPageUsage CheckOpenLotteryDb(SQLite::Database& db) {
    return TellingDamage([&] { return Check(db, DbCheckDepth::Pages); });
}

}  // namespace quorvex
