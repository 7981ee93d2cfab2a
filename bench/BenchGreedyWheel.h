#pragma once

#include <cstdint>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/PickMasks.h"
#include "pipeline/wheel/WheelCover.h"
#include "seams/Yield.h"

namespace quorvex::bench {

// The full pick: all 35 numbers, no banker.
inline PickMasks FullPick() {
    PickMasks pick;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) pick.numbers |= std::uint64_t{1} << n;
    return pick;
}

inline const std::vector<CompactTicket>& FullPickTickets() {
    static const std::vector<CompactTicket> tickets = PickTickets(FullPick());
    return tickets;
}

// The greedy 保N型 wheel of the tickets, of the full pick unless others are given.
inline std::vector<CompactTicket> Greedy(
    int N, const std::vector<CompactTicket>& all = FullPickTickets()) {
    NoYield yield;
    const std::vector<std::int16_t> marks = GreedyWheel(all, N, yield);
    std::vector<CompactTicket> kept;
    for (std::size_t t = 0; t < all.size(); ++t)
        if (marks[t] > 0) kept.push_back(all[t]);
    return kept;
}

}  // namespace quorvex::bench
