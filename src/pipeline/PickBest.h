#pragma once

#include <cstdint>
#include <functional>

#include "model/Numbers.h"
#include "pipeline/PipelineContext.h"

namespace quorvex {

// Scores the issue's tickets and marks the best `want` of them (精选标记 = score, 序号
// 1..want); the others get 精选标记 -1 and are left for the caller to delete. When want is
// at least the row count every row gets 1 and the row count is returned; otherwise want
// (also when want <= 0, which marks every row -1). A database failure writes nothing,
// tells the player and returns -1; a stop while the tickets are read, or while a selection
// made in full is written, writes nothing and returns -1 without a word. scoringStopped,
// when given, tells whether a stop ended the scoring before every row had its score (the
// selection then prefers the scored rows). withTheSelection, when given, runs in the same
// transaction as the marks of a selection of 1 or more (the deletion of the rows not
// picked), so a failure or a kill undoes both.
std::int32_t PickBest(PipelineContext& context, std::int32_t want, IssueNo issue,
                      bool* scoringStopped = nullptr,
                      const std::function<void()>& withTheSelection = {});

}  // namespace quorvex
