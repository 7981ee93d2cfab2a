/*
 * Chooses condition ranges from recent draws. NarrowestRun sorts the values and slides a window of
 * the needed count over them, keeping the narrowest window. SetRangesFromHistory measures the
 * latest draws once. It then gives each condition, in turn, the narrowest run of its values
 * through ApplyConditionRange in replace mode.
 */
#include "filters/RangeFromHistory.h"

#include <algorithm>

#include "filters/ApplyConditionRange.h"
#include "filters/BackTest.h"

namespace quorvex {

std::optional<ValueRun> NarrowestRun(std::span<const std::int32_t> values, int percent) {
    if (values.empty()) return std::nullopt;
    std::vector<std::int32_t> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t count = sorted.size();
    const std::size_t share = static_cast<std::size_t>(std::clamp(percent, 1, 100));
    // This is the needed count, rounded up. For example, 10 values at 75 percent need (750+99)/100
    // = 8.
    const std::size_t needed = (share * count + 99) / 100;

    std::optional<ValueRun> best;
    std::int64_t bestWidth = 0;
    for (std::size_t first = 0; first + needed <= count; ++first) {
        const std::int32_t lower = sorted[first];
        const std::int32_t upper = sorted[first + needed - 1];
        const std::int64_t width = std::int64_t{upper} - lower;
        // `covered` also counts equal values outside the window. With sorted {1,2,2,2} and two
        // needed, the window 1..2 covers 4, and the window 2..2 covers 3 at width 0, which wins.
        const int covered = static_cast<int>(std::upper_bound(sorted.begin(), sorted.end(), upper) -
                                             std::lower_bound(sorted.begin(), sorted.end(), lower));
        // Runs come in ascending order, so a tie already held is the lower one.
        if (!best || width < bestWidth || (width == bestWidth && covered > best->covered)) {
            best = ValueRun{lower, upper, covered};
            bestWidth = width;
        }
    }
    return best;
}

RangesFromHistory SetRangesFromHistory(SQLite::Database& db, std::span<const int> conditions,
                                       int drawCount, int percent, Yield& yield) {
    RangesFromHistory result;
    const std::vector<MeasuredDraw> draws = MeasureRecentDraws(db, drawCount);
    result.draws = static_cast<int>(draws.size());
    // With no draws, no condition is touched and `ranges` stays empty.
    if (draws.empty()) return result;
    for (int n : conditions) {
        std::vector<std::int32_t> values;
        for (const MeasuredDraw& draw : draws) values.push_back(draw.Value(n));
        // `values` holds one entry per draw, and draws is not empty, so a run always exists.
        const ValueRun run = *NarrowestRun(values, percent);
        const RangeOutcome outcome =
            ApplyConditionRange(db, n, run.lower, run.upper, RangeMode::Replace, yield);
        // Conditions set before this one stay set; this one and the rest are not recorded.
        if (outcome == RangeOutcome::WriteInProgress) {
            result.writeInProgress = true;
            break;
        }
        result.ranges.push_back({n, run, outcome == RangeOutcome::Applied});
    }
    return result;
}

}  // namespace quorvex
