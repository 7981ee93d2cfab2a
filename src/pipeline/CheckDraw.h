#pragma once

#include <cstdint>

#include "model/Numbers.h"
#include "pipeline/DamagedTickets.h"
#include "pipeline/PipelineContext.h"
#include "pipeline/PrizeTable.h"

namespace quorvex {

// Writes 基本号中 and 特别号中 of every ticket of issue q against the stored draw of q and
// returns the best 基本号中 + 特别号中 (0..7). Returns -1 after telling the player when the
// draw or the tickets are missing (or q <= 0), and after a database failure, which writes
// nothing.
// How far a check got: a stop leaves the tickets after the checked ones as they were.
struct CheckedTickets {
    std::int32_t checked = 0;
    std::int32_t tickets = 0;
    MatchTally tally{};  // of the tickets checked
};

// checked, when given, receives how many of the issue's tickets were checked. damaged, when
// given, is asked about the damaged rows among the issue's before anything is written: kept,
// they are checked as they stand; let go, they are deleted with the writing of the matches; a
// refusal writes nothing and returns -1.
std::int32_t CheckDraw(PipelineContext& context, IssueNo q, CheckedTickets* checked = nullptr,
                       const DamagedRowsQuestion& damaged = {});

}  // namespace quorvex
