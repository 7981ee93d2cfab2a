/*
 * Moves the two zone letters of each number between NumberZones and the first 35 rows of 号码特性,
 * taking stored order as number order. LoadNumberZones reads all the rows it needs before touching
 * zones, so a short table leaves them unchanged. SaveNumberZones looks up the rowids first and
 * updates by rowid inside a savepoint, so that the whole write is all or nothing.
 */
#include "model/NumberZones.h"

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <vector>

#include "store/ScopedSavepoint.h"

namespace quorvex {

bool LoadNumberZones(SQLite::Database& db, NumberZones& zones) {
    SQLite::Statement query(db, "select * from 号码特性");
    std::vector<std::array<std::string, 2>> rows;
    // Stops after 35 rows, so any extra rows are ignored.
    while (rows.size() < kHighestNumber && query.executeStep())
        rows.push_back(
            {query.getColumn("所属区间").getText(), query.getColumn("所属自定义区间").getText()});
    if (rows.size() < kHighestNumber) return false;

    for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
        zones(number, NumberZones::kBaseZone) = rows[number - 1][0];
        zones(number, NumberZones::kCustomZone) = rows[number - 1][1];
    }
    return true;
}

namespace {

// The rows stand in number order, so the i-th stored row belongs to number i.
std::vector<std::int64_t> RowidsOfNumbers(SQLite::Database& db) {
    SQLite::Statement query(db, "select rowid from 号码特性");
    std::vector<std::int64_t> rowids;
    while (rowids.size() < kHighestNumber && query.executeStep())
        rowids.push_back(query.getColumn(0).getInt64());
    return rowids;
}

}  // namespace

bool SaveNumberZones(SQLite::Database& db, const NumberZones& zones) noexcept {
    try {
        ScopedSavepoint savepoint(db, "save_number_zones");
        const std::vector<std::int64_t> rowOfNumber = RowidsOfNumbers(db);
        if (rowOfNumber.size() < kHighestNumber) return false;

        SQLite::Statement update(db,
                                 "UPDATE 号码特性 SET 所属区间=?, 所属自定义区间=? WHERE rowid=?");
        for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
            update.bind(1, zones(number, NumberZones::kBaseZone));
            update.bind(2, zones(number, NumberZones::kCustomZone));
            update.bind(3, rowOfNumber[number - 1]);
            update.exec();
            // Reset lets the same prepared statement run again with the next number's bindings.
            update.reset();
        }
        savepoint.Release();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace quorvex
