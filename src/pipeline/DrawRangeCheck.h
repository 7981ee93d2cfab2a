#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/DamagedTickets.h"
#include "pipeline/PipelineContext.h"
#include "pipeline/PrizeTable.h"

namespace quorvex {

// One stored draw against the tickets: the tickets by what they matched (BestResultOf names
// the best of them).
struct DrawTally {
    IssueNo issue = 0;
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
// nothing but the deletion of the damaged rows the player lets go when damaged, given, is
// asked about them (kept, they are matched with nothing). nullopt once the player has been
// told why there is nothing to check (no ticket, no draw in the range, a database failure)
// or has refused the check.
std::optional<DrawRangeCheck> CheckDrawRange(PipelineContext& context, IssueNo ticketsIssue,
                                             IssueNo first, IssueNo last,
                                             const DamagedRowsQuestion& damaged = {});

// The tickets of every draw checked together.
MatchTally TotalTally(const DrawRangeCheck& check);

// One line per draw and the total per prize level, separated by CR LF.
std::string DrawRangeText(const DrawRangeCheck& check, const PrizeTable& prizes);

}  // namespace quorvex
