#pragma once

#include <vector>

#include "filters/FilterSettings.h"
#include "model/NumberZones.h"
#include "model/Numbers.h"
#include "pipeline/PipelineContext.h"

namespace quorvex {

// What decides a filter run besides the tickets: the ticked conditions and the page's zones
// (their ranges and the history are read from the database).
struct ConditionChoice {
    const FilterSettings& filters;
    const NumberZones& zones;
};

enum class RefilterStatus { Done, Stopped, Failed };

struct Refiltered {
    RefilterStatus status = RefilterStatus::Failed;
    std::vector<CompactTicket> kept;  // in the candidates' order
};

// The candidates that "过滤缩水" would keep for the issue before its wheel: the ticked
// passes in their order, run by the filter core as the step runs them. After the wheel the
// table holds only the tickets it kept, so the set its guarantee is about is worked out
// again here. The passes run over a private in-memory copy of what they read (the condition
// ranges, the zones as the page has them, the draws up to the issue) and over the candidates
// a slice at a time, which keeps the memory small: a pass decides each ticket on its own, so
// slicing changes no mark. The main connection and the shared history window are left
// untouched. A stop ends it with status Stopped; a failure has told the player.
Refiltered RefilterTickets(PipelineContext& context, IssueNo issue,
                           const std::vector<CompactTicket>& candidates,
                           const ConditionChoice& choice);

}  // namespace quorvex
