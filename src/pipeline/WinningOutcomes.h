#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/PrizeTable.h"
#include "seams/Yield.h"

namespace quorvex {

// For each level of the table, in its order: in how many of the 188,286,560 outcomes of the
// next draw at least one of the tickets (seven ascending numbers 1..35 each) wins that level
// or better, exactly. Better means more basic numbers matched, or as many and the special
// number held, as the levels of a prize table rank. nullopt after a stop.
//
// One walk over the 6,724,520 draws of basic numbers, as the coverage report walks them: the
// tickets mark their k-number subsets, each with the numbers of every ticket holding it, so
// for a draw the most basic numbers m any ticket matches is the largest k of a marked subset
// of the draw, and the special numbers that lift a ticket of m matches to "m+1" are the
// numbers outside the draw of the tickets that hold its marked m-number subsets. A set holding
// every ticket of 35 wins the first prize in every outcome and is known as such at once.
std::optional<std::vector<std::int64_t>> CountWinningOutcomes(
    const std::vector<CompactTicket>& tickets, const PrizeTable& table, Yield& yield);

}  // namespace quorvex
