#pragma once

#include <SQLiteCpp/Database.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "filters/BackTest.h"
#include "filters/ConditionTest.h"
#include "filters/FilterSettings.h"
#include "model/NumberZones.h"

namespace quorvex {

// Everything the condition page's preview needs, read from the database beforehand, so that
// the count itself touches no connection and can run on another thread.
struct PreviewInput {
    std::vector<int> picked;   // ascending
    std::vector<int> bankers;  // ascending
    // The ticked conditions whose passes a filter run of the coming issue would make, in the
    // order it makes them, each prepared for that issue. A run stops at a history condition
    // when no draw lies before the issue, so the conditions after it are left out.
    std::vector<ConditionTest> run;
    // Every ticked condition, for the recent draws.
    std::vector<ConditionTest> ticked;
    std::vector<MeasuredDraw> recentDraws;
};

// Reads the settings of the ticked conditions, the zones as the page shows them and the
// history before the coming issue, and measures the latest drawCount draws. Database errors
// are thrown.
PreviewInput ReadPreviewInput(SQLite::Database& db, const std::vector<int>& picked,
                              const std::vector<int>& bankers, const FilterSettings& filters,
                              const NumberZones& zones, int drawCount);

struct PreviewResult {
    // The tickets of the pick (with its bankers) that the ticked conditions keep, as
    // "初始化..." and then "过滤缩水" without a wheel would leave them for the coming issue.
    std::int64_t tickets = 0;
    // Of the recent draws, those that pass every ticked condition.
    int drawsPassed = 0;
    int drawCount = 0;
};

// nullopt when `cancel` became true before the count was done. Uses up to `threads` threads.
std::optional<PreviewResult> ComputePreview(const PreviewInput& input,
                                            const std::atomic<bool>& cancel, int threads = 2);

}  // namespace quorvex
