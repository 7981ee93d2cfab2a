/*
 * Changes and describes the allowed values of one condition in 参数表, where value v of condition n
 * sits at key n*1000+v and 值 > 0 marks it allowed. SetConditionRange clamps the bounds to the
 * condition's block and refuses a range that holds no stored row. It then clears and sets the
 * values inside one savepoint. DescribeCondition walks the block in key order and joins the runs
 * of allowed rows into text.
 */
#include "filters/ConditionStorage.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "filters/ConditionCatalogue.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {
namespace {

// A condition's values are 0..999, so its keys never reach into the next block.
constexpr std::int64_t kHighestValue = 999;

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

std::int64_t StoredValuesWithin(SQLite::Database& db, std::int64_t firstKey, std::int64_t lastKey) {
    SQLite::Statement query(db, "select count(*) from 参数表 where 参数>=? and 参数<=?");
    query.bind(1, firstKey);
    query.bind(2, lastKey);
    query.executeStep();
    return query.getColumn(0).getInt64();
}

void SetAllowed(SQLite::Database& db, std::int64_t firstKey, std::int64_t lastKey, int allowed) {
    SQLite::Statement update(db, "update 参数表 set 值=? where 参数>=? and 参数<=?");
    update.bind(1, allowed);
    update.bind(2, firstKey);
    update.bind(3, lastKey);
    update.exec();
}

std::string DescribeRun(std::int64_t first, std::int64_t last) {
    if (first == last) return std::to_string(first);
    return std::to_string(first) + "≤值≤" + std::to_string(last);
}

}  // namespace

bool SetConditionRange(SQLite::Database& db, int n, std::int64_t lower, std::int64_t upper,
                       RangeMode mode, Yield& yield) {
    ConditionCatalogue::Entry(n);  // throws for a number outside 1..15
    if (!FitsInt32(lower) || !FitsInt32(upper) || lower > upper) return false;
    const std::int64_t blockStart = ParamKey(n, 0);
    // The bounds are clamped to 0..999. For example, n=3 with lower -5 and upper 1500 gives keys
    // 3000..3999, so a neighbouring block is never reached.
    const std::int64_t firstKey = blockStart + std::max<std::int64_t>(lower, 0);
    const std::int64_t lastKey = blockStart + std::min(upper, kHighestValue);
    // This check comes before the savepoint, so a refused range writes nothing.
    if (firstKey > lastKey || StoredValuesWithin(db, firstKey, lastKey) == 0) return false;

    ScopedSavepoint savepoint(db, "set_condition_range");
    if (mode == RangeMode::Replace) {
        // Replace clears the whole block before the range is set, which leaves only the new range
        // allowed.
        SetAllowed(db, blockStart, blockStart + kHighestValue, 0);
        yield.Pump();
    }
    SetAllowed(db, firstKey, lastKey, 1);
    yield.Pump();
    savepoint.Release();
    return true;
}

std::string DescribeCondition(SQLite::Database& db, int n) {
    SQLite::Statement query(
        db, "select 参数,值 from 参数表 where 参数>=? and 参数<? order by 参数 asc");
    query.bind(1, ParamKey(n, 0));
    query.bind(2, ParamKey(n + 1, 0));

    // A run ends just below the first value that is not allowed, so the rows are taken to
    // cover consecutive values, as the delivered table does.
    std::vector<std::string> runs;
    std::optional<std::int64_t> runStart;
    std::int64_t lastKey = 0;
    while (query.executeStep()) {
        lastKey = query.getColumn(0).getInt64();
        const bool allowed = query.getColumn(1).getInt() > 0;
        if (allowed && !runStart) {
            // Taking the key modulo 1000 drops the block part and leaves the value.
            runStart = lastKey % 1000;
        } else if (!allowed && runStart) {
            runs.push_back(DescribeRun(*runStart, (lastKey - 1) % 1000));
            runStart.reset();
        }
    }
    // A run still open at the last row closes at that row's value.
    if (runStart) runs.push_back(DescribeRun(*runStart, lastKey % 1000));

    std::string text;
    // The first run is written without a separator, and later runs are joined with " 或 ".
    for (const std::string& run : runs) text += (text.empty() ? "" : " 或 ") + run;
    return text;
}

}  // namespace quorvex
