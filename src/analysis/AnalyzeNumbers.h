#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>

#include "analysis/NumberCounts.h"
#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "model/Numbers.h"
#include "seams/Yield.h"

namespace quorvex {

// The main window's state an analysis works on, lent for the length of one call.
struct AnalysisContext {
    SQLite::Database& db;  // the main connection
    HistoryWindow& recentDraws;
    CaiPiao& caiPiao;
    PerNumberTable& recent;    // RecentCounts
    PerNumberTable& omission;  // OmissionCounts
    Yield& yield;
};

enum class AnalysisResult {
    Done,            // 分析表 holds the counts, omissions and scores for the target
    EmptyTable,      // 分析表 has no rows: nothing written
    NoHistory,       // no draw stored at or before the target: counts written, scores not
    AlreadyRunning,  // another analysis is still yielding: refused, nothing touched
    DamagedHistory,  // target 0 and a stored issue outside 1..kHighestIssue: nothing touched
};

struct AnalysisOutcome {
    AnalysisResult result;
    // The issue analysed, for the overview window's label "第" target "期"; 0 when refused
    // (the label then stays as it is).
    IssueNo target;
    // The damaged stored issue that left no issue to analyse, for DamagedHistory.
    std::optional<std::int64_t> damagedIssue{};
};

// Rates the 35 numbers for the target issue (0 means LatestIssue + 1, when the history names
// one) in 分析表: appearances in
// the last ten and five issues, omission, and the kill-count score 开出机率. One transaction;
// database errors are thrown with 分析表 left as it was.
AnalysisOutcome AnalyzeNumbers(AnalysisContext& ctx, IssueNo target);

}  // namespace quorvex
