#pragma once

#include <cstdint>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/PickPanel.h"

namespace quorvex {

// The pick a set of tickets came from, as number bits 1..35: the numbers picked or made
// bankers, and the bankers, which every ticket of the pick holds.
struct PickMasks {
    std::uint64_t numbers = 0;
    std::uint64_t bankers = 0;

    // Whether seven numbers (as bits) are a ticket that generation writes for this pick.
    bool Holds(std::uint64_t ticket) const {
        return (ticket & ~numbers) == 0 && (ticket & bankers) == bankers;
    }
};

PickMasks MasksOf(const PickPanel& pick);

// The tickets generation writes for the pick, in its order.
std::vector<CompactTicket> PickTickets(const PickMasks& pick);

}  // namespace quorvex
