/*
 * Greedy wheel over tickets in their given order. A ticket is kept (mark N) unless it shares N
 * numbers with one already kept (mark -1); after a stop the tickets not reached stay 0.
 * GreedyWheel chooses a bitset of N-subsets when every ticket is proper, and otherwise a pairwise
 * scan that accepts any rows. Both pump the yield at each step.
 */
#include "pipeline/WheelCover.h"

#include <algorithm>

namespace quorvex {

namespace {

// Binomial coefficients C(n, k) for n up to 35 and k up to 7.
struct Binomials {
    // 36 by 8 entries, value-initialised to 0, so C(n, k) for k > n stays 0. The largest entry,
    // C(35,7) = 6724520, fits in uint32.
    std::array<std::array<std::uint32_t, kTicketSize + 1>, kHighestNumber + 1> c{};
    Binomials() {
        for (int n = 0; n <= kHighestNumber; ++n) {
            // Pascal's rule: C(n,k) = C(n-1,k-1) + C(n-1,k), taking C(n-1,k) as 0 when k > n-1.
            // Example: C(3,2) = C(2,1) + C(2,2) = 2 + 1 = 3.
            c[n][0] = 1;
            for (int k = 1; k <= kTicketSize && k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};

const Binomials& Choose() {
    // Built once, on the first call.
    static const Binomials binomials;
    return binomials;
}

bool IsProperTicket(const CompactTicket& ticket) {
    // With the strict ascending check below, bounding the first and last number bounds them all.
    if (ticket[0] < kLowestNumber || ticket[kTicketSize - 1] > kHighestNumber) return false;
    for (int i = 1; i < kTicketSize; ++i)
        if (ticket[i] <= ticket[i - 1]) return false;
    return true;
}

// The positions 0..6 of every N-number subset of a ticket.
std::vector<std::array<int, kTicketSize>> SubsetPositions(int N) {
    std::vector<std::array<int, kTicketSize>> subsets;
    // All 128 masks of seven positions; each kept subset lists its positions ascending, so the
    // numbers stay ascending too. N = 2 gives 21 subsets.
    for (unsigned mask = 0; mask < (1u << kTicketSize); ++mask) {
        if (static_cast<int>(__builtin_popcount(mask)) != N) continue;
        std::array<int, kTicketSize> positions{};
        int k = 0;
        for (int p = 0; p < kTicketSize; ++p)
            if (mask & (1u << p)) positions[k++] = p;
        subsets.push_back(positions);
    }
    return subsets;
}

// Every ticket seven ascending numbers 1..35: each N-number subset has its own bit.
std::vector<std::int16_t> SubsetWheel(const std::vector<CompactTicket>& tickets, int N,
                                      Yield& yield) {
    const auto& choose = Choose().c;
    const auto subsets = SubsetPositions(N);
    // One bit per N-subset of 1..35: C(35,N) bits rounded up to whole 64-bit words.
    std::vector<std::uint64_t> covered((choose[kHighestNumber][N] + 63) / 64, 0);
    std::vector<std::int16_t> marks(tickets.size(), 0);
    std::vector<std::uint32_t> indexes(subsets.size());
    bool stop = false;
    bool keeping = true;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        const CompactTicket& ticket = tickets[t];
        bool isCovered = false;
        for (std::size_t s = 0; s < subsets.size(); ++s) {
            // The combinatorial number of the subset: sum of C(number - 1, rank).
            std::uint32_t index = 0;
            // Combinatorial number system: ascending numbers a1 < … < aN map to a unique index in
            // 0..C(35,N)-1. Example: N = 2, {3,5} gives C(2,1) + C(4,2) = 2 + 6 = 8.
            for (int rank = 0; rank < N; ++rank)
                index += choose[ticket[subsets[s][rank]] - 1][rank + 1];
            indexes[s] = index;
            // All indexes are still computed after a hit, since a kept ticket needs every one.
            if (covered[index / 64] & (std::uint64_t{1} << (index % 64))) isCovered = true;
        }
        if (isCovered) {
            marks[t] = -1;
        } else if (keeping && !stop) {
            marks[t] = static_cast<std::int16_t>(N);
            for (std::uint32_t index : indexes)
                covered[index / 64] |= std::uint64_t{1} << (index % 64);
        } else {
            keeping = false;
        }
        // The stop is sticky, but the pass still runs to the end, so the marks of dropped tickets
        // are complete.
        stop = yield.Pump() || stop;
    }
    return marks;
}

// Any rows at all (numbers repeated within a row, out of range, unordered): the wheel as
// written, scanning the later rows for each kept ticket.
std::vector<std::int16_t> ScanningWheel(const std::vector<CompactTicket>& tickets, int N,
                                        Yield& yield) {
    std::vector<std::int16_t> marks(tickets.size(), 0);
    std::size_t current = 0;
    bool stop = false;
    while (current < tickets.size()) {
        marks[current] = static_cast<std::int16_t>(N);
        // 256 entries take any byte value without a bounds check, and numbers outside 1..35 never
        // count as shared.
        std::array<bool, 256> covered{};
        for (std::uint8_t number : tickets[current])
            covered[number] = number >= kLowestNumber && number <= kHighestNumber;
        for (std::size_t later = current + 1; later < tickets.size(); ++later) {
            int shared = 0;
            for (std::uint8_t number : tickets[later]) shared += covered[number] ? 1 : 0;
            // Later rows are only ever marked dropped here, never kept.
            if (shared >= N) marks[later] = -1;
            stop = yield.Pump() || stop;
        }
        while (current < tickets.size() && marks[current] != 0) ++current;
        stop = yield.Pump() || stop;
        // After a stop, rows from the next current onward stay 0.
        if (stop) break;
    }
    return marks;
}

}  // namespace

std::vector<std::int16_t> GreedyWheel(const std::vector<CompactTicket>& tickets, int N,
                                      Yield& yield) {
    // An empty list passes all_of and gives an empty result.
    if (std::all_of(tickets.begin(), tickets.end(), IsProperTicket))
        return SubsetWheel(tickets, N, yield);
    return ScanningWheel(tickets, N, yield);
}

}  // namespace quorvex
