#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>

namespace quorvex {

// The IDs of 日志表 from the first to the last: how far a scan in ID order has got, known at
// once from the ends of the table, where counting its millions of rows takes a while.
struct ScanSpan {
    std::int64_t first = 0;
    std::int64_t length = 0;  // 0 for an empty table
};

inline ScanSpan IdSpan(SQLite::Database& db) {
    // One end per query: the engine looks a lone MIN or MAX of the ID up, both together it scans.
    SQLite::Statement ends(db, "SELECT (SELECT MIN(ID) FROM 日志表),(SELECT MAX(ID) FROM 日志表)");
    ends.executeStep();
    if (ends.getColumn(0).isNull()) return {};
    const std::int64_t first = ends.getColumn(0).getInt64();
    return {first, ends.getColumn(1).getInt64() - first + 1};
}

}  // namespace quorvex
