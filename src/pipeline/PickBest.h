#pragma once

#include <cstdint>
#include <functional>

#include "model/Numbers.h"
#include "pipeline/DamagedTickets.h"
#include "pipeline/PipelineContext.h"

namespace quorvex {

// How a run of PickBest ended besides its count.
struct PickBestRun {
    // A stop came before the selection was written: nothing was, the table is as it was.
    bool stopped = false;
    bool whileScoring = false;  // the stop came after the read, while the tickets were scored
    std::int32_t rows = 0;      // the issue's rows as read, damaged ones included
};

// Scores the issue's tickets and marks the best `want` of them (精选标记 = score, 序号
// 1..want); the others get 精选标记 -1 and are left for the caller to delete. When want is
// at least the row count every row gets 1 and the row count is returned; otherwise want
// (also when want <= 0, which marks every row -1). A database failure writes nothing,
// tells the player and returns -1. A stop while the tickets are read or scored, or while a
// selection made in full is written, writes nothing and returns 0, and run (when given) says
// so; rows is the issue's row count only when the read was complete.
// withTheSelection, when given, runs in the same transaction as the marks of a selection of
// 1 or more (the deletion of the rows not picked), so a failure or a kill undoes both.
// damaged, when given, is asked about the damaged rows found among the issue's; a refusal
// writes nothing and returns -1, and the rows to delete go in the same transaction.
std::int32_t PickBest(PipelineContext& context, std::int32_t want, IssueNo issue,
                      PickBestRun* run = nullptr,
                      const std::function<void()>& withTheSelection = {},
                      const DamagedRowsQuestion& damaged = {});

}  // namespace quorvex
