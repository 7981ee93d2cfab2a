#pragma once

#include <cstdint>
#include <string>

#include "pipeline/TicketOdds.h"

namespace quorvex {

// A chance of `part` in `all` as a player reads it at a glance: "约 1/12", "一定会中",
// "没有机会".
std::string OneInText(std::int64_t part, std::int64_t all);

// A share 0..1 as a percentage with three significant digits: "8.33%", "0.0000149%".
std::string ChancePercent(double share);

// A sum of 元 with up to two decimals and no trailing zeros: "1110", "0.45".
std::string YuanText(double yuan);

// What a level pays as the tables show it: "5 元", "奖池(估计 5000000 元)", "奖池(未知)",
// "未知".
std::string AmountText(const PrizeAmount& amount);

// The odds as the player reads them, lines separated by CR LF; without a line per level where
// a table beside them shows the levels.
std::string OddsText(const TicketOdds& odds, bool levelLines = true);

// "花费 16 元,平均回报约 9.6 元": what needs only the number of tickets.
std::string CostAndReturnSummary(const TicketOdds& odds);

// One line for the ticket page's status line: cost, the return, the chance of any prize.
std::string OddsSummary(const TicketOdds& odds);

}  // namespace quorvex
