#pragma once

#include <cstdint>
#include <vector>

#include "pipeline/PrizeTable.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

// Every way the next draw can come out: seven basic numbers of 35, then the special number
// from the 28 left.
inline constexpr std::int64_t kAllOutcomes =
    std::int64_t{kAllTickets} * (kHighestNumber - kTicketSize);  // 188,286,560

// The outcomes in which one ticket, whichever it is, matches `basic` of the seven basic
// numbers and holds the special number or not: C(7, basic)·C(28, 7 - basic) draws, and of the
// 28 special numbers each leaves, the 7 - basic the ticket holds outside the draw.
std::int64_t OneTicketOutcomes(int basic, bool special);

// Per level of the table, in its order: the outcomes in which one ticket wins that level.
std::vector<std::int64_t> OneTicketLevelOutcomes(const PrizeTable& table);

}  // namespace quorvex
