#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "filters/ConditionCatalogue.h"
#include "filters/FilterSettings.h"
#include "model/Numbers.h"

namespace quorvex {

// A stored draw measured as a ticket of its own issue: its seven basic numbers ascending, the
// history conditions against the up to ten draws stored before it (the window the passes of
// that issue loaded while it was the coming one), the zone conditions by the letters stored
// in 号码特性, each value looked up in the stored setting of its condition.
struct MeasuredDraw {
    IssueNo issue = 0;
    CompactTicket numbers{};
    std::array<std::int32_t, kConditionCount> values{};
    std::bitset<kConditionCount> allowed;

    // n in 1..15.
    std::int32_t Value(int n) const { return values[n - 1]; }
    bool Passes(int n) const { return allowed[n - 1]; }
};

// The latest drawCount stored draws that have a draw stored before them (without one the
// history passes of an issue measure nothing), ascending by issue. Database errors are thrown.
std::vector<MeasuredDraw> MeasureRecentDraws(SQLite::Database& db, int drawCount);

// How the current settings would have done on the recent draws.
struct BackTestResult {
    struct Draw {
        MeasuredDraw measured;
        std::vector<int> failed;  // the ticked conditions it fails, ascending
        bool PassesAllTicked() const { return failed.empty(); }
    };

    std::array<bool, kConditionCount> ticked{};
    std::vector<Draw> draws;
    // Per condition, ticked or not: the draws whose value it allows.
    std::array<int, kConditionCount> passed{};
    int passedAllTicked = 0;

    int DrawCount() const { return static_cast<int>(draws.size()); }
    // n in 1..15.
    bool Ticked(int n) const { return ticked[n - 1]; }
    int Passed(int n) const { return passed[n - 1]; }
    // The share 0..1 of the draws that pass condition n; 0 without draws.
    double Share(int n) const;
};

// Measures the latest drawCount draws (see MeasureRecentDraws) against the stored settings of
// all fifteen conditions; a draw passes the run when it passes every ticked one. Database
// errors are thrown.
BackTestResult RunBackTest(SQLite::Database& db, const FilterSettings& settings, int drawCount);

}  // namespace quorvex
