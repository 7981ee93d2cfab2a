#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/PipelineContext.h"
#include "pipeline/PrizeTable.h"

namespace quorvex {

// One stored draw against the tickets: the best match (basic and special numbers together,
// as the draw check counts it) and the tickets by what they matched.
struct DrawTally {
    IssueNo issue = 0;
    int best = 0;
    MatchTally tally{};
};

// What the tickets of an issue would have won in the draws of a range of issues.
struct DrawRangeCheck {
    IssueNo ticketsIssue = 0;
    std::int64_t tickets = 0;
    IssueNo first = 0;
    IssueNo last = 0;
    std::vector<DrawTally> draws;  // the stored draws of the range, ascending
    bool stopped = false;          // a stop left the later draws of the range out
};

// The tickets of ticketsIssue against every stored draw with an issue in first..last. Writes
// nothing. nullopt once the player has been told why there is nothing to check (no ticket,
// no draw in the range, a database failure).
std::optional<DrawRangeCheck> CheckDrawRange(PipelineContext& context, IssueNo ticketsIssue,
                                             IssueNo first, IssueNo last);

// The tickets of every draw checked together.
MatchTally TotalTally(const DrawRangeCheck& check);

// One line per draw and the total per prize level, separated by CR LF.
std::string DrawRangeText(const DrawRangeCheck& check, const PrizeTable& prizes);

// The range a player typed: two issues in either order ("2024001-2024050"), or one issue for
// a range of one draw. nullopt when the text holds neither.
std::optional<std::pair<IssueNo, IssueNo>> ParseIssueRange(const std::string& text);

}  // namespace quorvex
