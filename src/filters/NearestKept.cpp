/*
 * Finds, for a ticket the issue's conditions reject, the kept tickets that change the fewest of
 * its numbers. FindNearestKept returns the ticket itself when it is kept; otherwise it tries one
 * changed position, then two, and so on. For each set of dropped positions, ForEachReplacement
 * builds every ticket that fills them from the numbers the ticket lacks. Each kept candidate is
 * counted and offered to a bounded heap that holds the lowest `listed` tickets. The search ends at
 * the first change count that keeps any ticket.
 */
#include "filters/NearestKept.h"

#include <algorithm>
#include <array>
#include <bit>
#include <queue>

namespace quorvex {
namespace {

// How many numbers a ticket lacks; replacements are drawn from these.
constexpr int kOthers = kHighestNumber - kTicketSize;

// Every ticket that keeps the numbers of `ticket` outside `dropped` (position bits) and takes
// as many of `others` instead, in no particular order.
template <typename Visit>
void ForEachReplacement(const CompactTicket& ticket, unsigned dropped,
                        const std::array<std::uint8_t, kOthers>& others, Visit&& visit) {
    std::array<std::uint8_t, kTicketSize> kept{};
    int keptCount = 0;
    for (int i = 0; i < kTicketSize; ++i)
        if ((dropped >> i & 1) == 0) kept[keptCount++] = ticket[i];
    const int taken = kTicketSize - keptCount;
    std::array<int, kTicketSize> index{};
    // The replacement combination starts at the first `taken` entries of `others`.
    for (int i = 0; i < taken; ++i) index[i] = i;
    for (;;) {
        CompactTicket candidate{};
        std::copy_n(kept.begin(), keptCount, candidate.begin());
        for (int i = 0; i < taken; ++i) candidate[keptCount + i] = others[index[i]];
        // Sorting places the replacements among the kept numbers, so the candidate ascends.
        std::sort(candidate.begin(), candidate.end());
        visit(candidate);
        // This advances to the next combination in lexicographic order. The rightmost index below
        // its ceiling is raised, and the indexes after it follow it in a row. With five others and
        // two taken, the order runs {0,1}, {0,2} … {3,4}, and then it returns.
        int i = taken - 1;
        while (i >= 0 && index[i] == kOthers - taken + i) --i;
        if (i < 0) return;
        ++index[i];
        for (int j = i + 1; j < taken; ++j) index[j] = index[j - 1] + 1;
    }
}

}  // namespace

NearestKept FindNearestKept(const IssueConditions& conditions, const CompactTicket& ticket,
                            std::size_t listed) {
    NearestKept nearest;
    // A kept ticket needs no change, so `changed` stays 0.
    if (conditions.Keeps(ticket)) {
        nearest.count = 1;
        nearest.first = {ticket};
        return nearest;
    }
    std::array<std::uint8_t, kOthers> others{};
    int other = 0;
    // Holds the lacking numbers in ascending order.
    for (int x = kLowestNumber; x <= kHighestNumber; ++x)
        if (std::find(ticket.begin(), ticket.end(), x) == ticket.end())
            others[other++] = static_cast<std::uint8_t>(x);

    // The lowest tickets found so far, the highest of them on top.
    std::priority_queue<CompactTicket> lowest;
    // This stops after the first level that keeps any ticket.
    for (int changed = 1; changed <= kTicketSize && nearest.count == 0; ++changed) {
        for (unsigned dropped = 0; dropped < (1u << kTicketSize); ++dropped) {
            // Each kept ticket is counted once per level, because the numbers it lacks fix which
            // positions were dropped.
            if (std::popcount(dropped) != changed) continue;
            ForEachReplacement(ticket, dropped, others, [&](const CompactTicket& candidate) {
                if (!conditions.Keeps(candidate)) return;
                ++nearest.count;
                // The heap's top is its highest ticket, so a lower candidate evicts it. With
                // `listed` 0, tickets are still counted, but none are stored.
                if (lowest.size() < listed) {
                    lowest.push(candidate);
                } else if (listed > 0 && candidate < lowest.top()) {
                    lowest.pop();
                    lowest.push(candidate);
                }
            });
        }
        nearest.changed = changed;
    }
    // Nothing kept at any level: both `changed` and `count` end as 0.
    if (nearest.count == 0) nearest.changed = 0;
    nearest.first.resize(lowest.size());
    // The heap pops highest first, so filling from the back leaves `first` ascending.
    for (auto place = nearest.first.rbegin(); place != nearest.first.rend(); ++place) {
        *place = lowest.top();
        lowest.pop();
    }
    return nearest;
}

}  // namespace quorvex
