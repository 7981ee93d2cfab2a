#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/Numbers.h"
#include "pipeline/PickMasks.h"
#include "pipeline/PipelineContext.h"
#include "pipeline/wheel/Refilter.h"

namespace quorvex {

struct SmallerWheelRequest {
    IssueNo issue = 0;
    PickMasks pick;  // the pick the issue's tickets came from
    ConditionChoice conditions;
    std::chrono::milliseconds budget{30'000};
};

// The time of the search, asked of the player; nullopt (cancelled, or an answer the player
// was told is no time) ends the step with nothing tried.
using BudgetQuestion = std::function<std::optional<std::chrono::milliseconds>()>;

struct SmallerWheelOutcome {
    bool searched =
        false;  // false: nothing was tried (the player has been told why) or stopped before
    bool stopped = false;
    int N = 0;
    std::int32_t before = 0;
    std::int32_t after = 0;
    std::chrono::milliseconds budget{0};
};

// "优化缩水": fewer tickets for a 保N型 issue (N = 4..6) with the same guarantee over the
// tickets its pick and ticked conditions leave (worked out again, RefilterTickets), found by
// SearchSmallerCover within the budget and checked by the wheel report's FindHoles before
// anything is written. Every ticket kept comes from that filtered set. The issue's rows are
// then rewritten in one transaction: the tickets that go are deleted, the new ones stored
// after the largest ID with the filter mark of the others and 缩水标记 N, and the tickets
// numbered 序号 1.. by ascending ID, as the wheel numbers them. A stop keeps the best set found so
// far. The issue must hold a whole wheel that keeps its guarantee over the filtered set; otherwise,
// and on a failure, the player is told and nothing changes.
// askBudget, when given, replaces the request's budget and is asked only once the issue is
// found fit to be optimised, right before the search.
SmallerWheelOutcome OptimizeWheel(PipelineContext& context, const SmallerWheelRequest& request,
                                  const BudgetQuestion& askBudget = {});

// The closing message of a search.
std::string SmallerWheelMessage(const SmallerWheelOutcome& outcome);

}  // namespace quorvex
