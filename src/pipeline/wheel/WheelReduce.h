#pragma once

#include <cstdint>
#include <functional>

#include "model/Numbers.h"
#include "pipeline/PipelineContext.h"

namespace quorvex {

// The greedy 保N型 wheel over the issue's tickets in stored order (N = 4..7): marks kept
// rows 缩水标记 = N with 序号 1..kept, dropped rows -1; deletes nothing. Returns the number
// kept (0 for an issue without rows). A database failure writes nothing, tells the player
// and returns -1. A stop before the marks are committed writes nothing either and returns
// -1 without a word: the caller tells the player what the issue holds.
// withTheMarks, when given, runs in the same transaction as the marks (the deletion of the
// dropped rows, when there are any), so a failure, a stop or a kill undoes both.
std::int32_t WheelReduce(PipelineContext& context, int N, IssueNo issue,
                         const std::function<void()>& withTheMarks = {});

}  // namespace quorvex
