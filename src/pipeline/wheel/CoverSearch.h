#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/Numbers.h"
#include "seams/Yield.h"

namespace quorvex {

struct CoverSearchResult {
    // The fewest tickets found that keep the guarantee: the kept tickets when none fewer were.
    std::vector<CompactTicket> cover;
    bool stopped = false;  // the player's stop ended the search before its time was up
};

// Looks for fewer tickets out of filtered that still meet every ticket of filtered in N
// numbers or more (N in 2..6), starting from kept, such a set itself and part of filtered.
// The greedy wheel leaves a packing (no two kept tickets share N numbers), so no ticket can
// simply go: the search takes one ticket out and then exchanges tickets, one number at a
// time, towards the tickets left uncovered, by simulated annealing, as the published
// lotto-design tables were found; each time nothing is left uncovered it has a smaller set
// and takes the next ticket out. Works on the tickets of the numbers filtered uses, with
// per-subset and per-ticket counts, so an exchange costs the tickets near the numbers it
// changes, not a pass over all. Runs until budget is spent or a stop; found hears the size
// of every smaller set on the way. The same seed gives the same search.
CoverSearchResult SearchSmallerCover(const std::vector<CompactTicket>& filtered,
                                     const std::vector<CompactTicket>& kept, int N,
                                     std::chrono::milliseconds budget, Yield& yield,
                                     const std::function<void(std::size_t)>& found = {},
                                     std::uint64_t seed = 20240518);

}  // namespace quorvex
