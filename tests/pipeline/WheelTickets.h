/*
 * Test helpers for ticket sets. TicketsOf lists every kTicketSize-number ticket drawn from a list
 * of numbers. Shared counts how many numbers two tickets have in common, and HolesByPairs uses it
 * to check a cover by brute force. Within and AsRows compare ticket lists and convert them into
 * the forms that assertions expect.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex::testing {

// Every ticket of the numbers, in generation order.
inline std::vector<CompactTicket> TicketsOf(const std::vector<int>& numbers) {
    std::vector<CompactTicket> tickets;
    const int n = static_cast<int>(numbers.size());
    std::vector<bool> chosen(n, false);
    // The first min(n, kTicketSize) flags start true, so prev_permutation walks every placement of
    // the true flags in lexicographic order. For n = kTicketSize + 1 the first ticket drops the
    // last number and each later one drops an earlier number, giving n tickets in all. Taking the
    // min keeps fill inside the vector when n is too small.
    std::fill(chosen.begin(), chosen.begin() + std::min(n, kTicketSize), true);
    if (n < kTicketSize) return tickets;
    do {
        CompactTicket ticket{};
        int k = 0;
        for (int i = 0; i < n; ++i)
            if (chosen[i]) ticket[k++] = static_cast<std::uint8_t>(numbers[i]);
        tickets.push_back(ticket);
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    return tickets;
}

inline std::vector<int> Range(int first, int last) {
    // Both ends are included, so Range(1, 35) holds 35 numbers.
    std::vector<int> numbers(last - first + 1);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

inline int Shared(const CompactTicket& a, const CompactTicket& b) {
    // The count comes from the bits the two masks have in common.
    return std::popcount(NumberMask(a) & NumberMask(b));
}

// The tickets of filtered that no ticket of cover meets in N numbers, by comparing every pair.
inline std::vector<CompactTicket> HolesByPairs(const std::vector<CompactTicket>& cover,
                                               const std::vector<CompactTicket>& filtered, int N) {
    std::vector<CompactTicket> holes;
    // Every pair is compared, so the cost is |filtered| × |cover|. An empty cover makes every
    // filtered ticket a hole.
    for (const CompactTicket& f : filtered)
        if (std::none_of(cover.begin(), cover.end(),
                         [&](const CompactTicket& s) { return Shared(f, s) >= N; }))
            holes.push_back(f);
    return holes;
}

inline bool Within(const std::vector<CompactTicket>& part,
                   const std::vector<CompactTicket>& whole) {
    // Each ticket is looked up by linear search. An empty part is always within, and a repeated
    // ticket needs only one match in whole.
    return std::all_of(part.begin(), part.end(), [&](const CompactTicket& t) {
        return std::find(whole.begin(), whole.end(), t) != whole.end();
    });
}

inline std::vector<TicketNumbers> AsRows(const std::vector<CompactTicket>& tickets) {
    std::vector<TicketNumbers> rows;
    for (const CompactTicket& t : tickets) {
        TicketNumbers row{};
        std::copy(t.begin(), t.end(), row.begin());
        rows.push_back(row);
    }
    return rows;
}

}  // namespace quorvex::testing
