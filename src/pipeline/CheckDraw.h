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
// nothing; a stop before the results are committed writes nothing either and returns -1
// without a word.
// What the check found.
struct CheckedTickets {
    std::int32_t tickets = 0;  // 0 after a stop that came before they were all read
    MatchTally tally{};
    bool stopped = false;  // a stop came first: nothing was written
};

// checked, when given, receives what the check found of the issue's tickets. damaged, when
// given, is asked about the damaged rows among the issue's before anything is written: kept,
// they are checked as they stand; let go, they are deleted with the writing of the matches; a
// refusal writes nothing and returns -1.
std::int32_t CheckDraw(PipelineContext& context, IssueNo q, CheckedTickets* checked = nullptr,
                       const DamagedRowsQuestion& damaged = {});

}  // namespace quorvex
