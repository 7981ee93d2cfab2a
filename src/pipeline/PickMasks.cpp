/*
 * Turns a panel's pick into number and banker bit masks, then lists the tickets generation writes
 * by keeping each ticket ForEachTicket yields that the masks hold.
 */
#include "pipeline/PickMasks.h"

#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

PickMasks MasksOf(const PickPanel& pick) {
    PickMasks masks;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        // Bit n stands for number n, so bit 0 stays clear, and a banker sets both masks.
        if (pick.State(n) != PickState::Unpicked) masks.numbers |= std::uint64_t{1} << n;
        if (pick.State(n) == PickState::Banker) masks.bankers |= std::uint64_t{1} << n;
    }
    return masks;
}

std::vector<CompactTicket> PickTickets(const PickMasks& pick) {
    std::vector<CompactTicket> tickets;
    ForEachTicket([&](const CompactTicket& ticket, std::uint64_t mask) {
        if (pick.Holds(mask)) tickets.push_back(ticket);
        return true;
    });
    return tickets;
}

}  // namespace quorvex
