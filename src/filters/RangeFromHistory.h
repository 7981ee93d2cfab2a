#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "seams/Yield.h"

namespace quorvex {

// Values lower..upper, which `covered` of the measured values fall into.
struct ValueRun {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    int covered = 0;
    bool operator==(const ValueRun&) const = default;
};

// The narrowest run of values that holds at least percent (1..100, clamped) of the values,
// counted in whole values and rounded up, so at least one. Among runs of the same width the
// one holding more values wins, then the lowest. nullopt for no values.
std::optional<ValueRun> NarrowestRun(std::span<const std::int32_t> values, int percent);

struct HistoryRange {
    int condition = 0;
    ValueRun run;
    bool applied = false;  // false: no stored value of the condition lies in the run
};

struct RangesFromHistory {
    int draws = 0;                 // the draws measured; none means nothing was set
    bool writeInProgress = false;  // a long step is writing: nothing was set
    std::vector<HistoryRange> ranges;
};

// Sets each of the conditions (1..15) to the narrowest run holding percent of the values the
// latest drawCount draws have for it, measured as the back-test measures them, in replace
// mode, one condition after another, exactly as "修改条件" with those bounds would. Database
// errors while measuring are thrown, with nothing set.
RangesFromHistory SetRangesFromHistory(SQLite::Database& db, std::span<const int> conditions,
                                       int drawCount, int percent, Yield& yield);

}  // namespace quorvex
