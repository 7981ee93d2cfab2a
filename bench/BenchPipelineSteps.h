#pragma once

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "filters/ConditionCatalogue.h"
#include "filters/FilterRun.h"
#include "pipeline/GenerateTickets.h"
#include "pipeline/QuietDriverView.h"
#include "pipeline/wheel/WheelReduce.h"
#include "store/Connections.h"
#include "store/SqliteUri.h"

namespace quorvex::bench {

// The full pick: all 35 numbers, no banker (6,724,520 tickets).
inline PickPanel FullPick() {
    PickPanel pick;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) pick.SetState(n, PickState::Picked);
    return pick;
}

// What a pipeline step needs, over a fresh connection opened as the program opens it.
struct CorePipeline {
    explicit CorePipeline(const std::filesystem::path& file)
        : db(OpenMainConnection(SqliteFileUri(file, "rw"))) {}
    std::unique_ptr<SQLite::Database> db;
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    CountingDialogs dialogs;
    NoYield yield;
    Quiet<PipelineView> view;
    PipelineContext context{*db, recentDraws, caiPiao, dialogs, yield, view};
};

// The whole "过滤缩水" on the core's functions: the fifteen passes, the deletion of the
// rejected tickets, the wheel with guarantee N and the deletion of the dropped ones. Returns
// the tickets kept; filterSeconds, when given, gets the time of the passes and the deletion.
inline std::int32_t FilterAndWheel(PipelineContext& c, IssueNo issue, int N,
                                   std::int32_t* filtered = nullptr,
                                   double* filterSeconds = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    FilterRun run(c.db, c.recentDraws, c.caiPiao, c.dialogs, c.yield, issue);
    std::int32_t left = 0;
    for (int n = 1; n <= kConditionCount; ++n) {
        left = run.RunFilterPass(n);
        if (left < 1) break;
    }
    run.Finish(true);
    if (filtered) *filtered = left;
    if (filterSeconds)
        *filterSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::int32_t kept = WheelReduce(c, N, issue);
    c.db.exec("DELETE FROM 日志表 WHERE 缩水标记<0 AND 总期数=" + std::to_string(issue));
    return kept;
}

}  // namespace quorvex::bench
