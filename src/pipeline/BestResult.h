#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "pipeline/PrizeTable.h"

namespace quorvex {

// The best a set of tickets did against one draw: the ticket whose prize level comes first
// in the table, and among tickets of the same level (or of none) the one with the most
// basic numbers, then the one holding the special number. The closing messages name it, so
// they agree with the tally of prize levels that follows them.
struct BestResult {
    int basic = 0;
    bool special = false;
    std::optional<std::size_t> level;  // its place in the table's levels; none: it won nothing

    // Basic and special numbers together, the measure the messages grade their praise by.
    int Drawn() const { return basic + (special ? 1 : 0); }
};

// nullopt when the tally holds no ticket.
std::optional<BestResult> BestResultOf(const PrizeTable& table, const MatchTally& tally);

// "中7个号码", "中6个号码+特别号", "中特别号".
std::string MatchedText(const BestResult& best);

}  // namespace quorvex
