#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "model/Numbers.h"

namespace quorvex {

// The history-free features of seven numbers. Inline: the filter passes and the
// benchmarks call them once per ticket over millions of tickets. They are spelt out term by
// term: written as loops over the seven numbers, g++ 12 packs them into vector registers
// through memory, which made each feature two to four times slower per ticket.
static_assert(kTicketSize == 7);

inline std::int32_t TicketSum(const TicketNumbers& x) {
    return x[0] + x[1] + x[2] + x[3] + x[4] + x[5] + x[6];
}

// The largest number counts from 0 up, the smallest from the first number down.
inline std::int32_t TicketSpan(const TicketNumbers& x) {
    const std::int32_t max = std::max(std::max(std::max(0, x[0]), std::max(x[1], x[2])),
                                      std::max(std::max(x[3], x[4]), std::max(x[5], x[6])));
    const std::int32_t min = std::min(std::min(x[0], std::min(x[1], x[2])),
                                      std::min(std::min(x[3], x[4]), std::min(x[5], x[6])));
    return max - min;
}

inline std::int32_t TicketOddCount(const TicketNumbers& x) {
    return (x[0] & 1) + (x[1] & 1) + (x[2] & 1) + (x[3] & 1) + (x[4] & 1) + (x[5] & 1) + (x[6] & 1);
}

namespace detail {

// Any seven integers, however far apart.
inline std::int32_t DistinctDifferencesOfAnyNumbers(const TicketNumbers& x) {
    constexpr int kPairs = kTicketSize * (kTicketSize - 1) / 2;
    std::array<std::int64_t, kPairs> differences{};
    std::size_t pair = 0;
    for (int i = 0; i < kTicketSize; ++i)
        for (int j = i + 1; j < kTicketSize; ++j) {
            const std::int64_t d = std::int64_t{x[i]} - x[j];
            differences[pair++] = d < 0 ? -d : d;
        }
    std::sort(differences.begin(), differences.end());
    return static_cast<std::int32_t>(std::unique(differences.begin(), differences.end()) -
                                     differences.begin());
}

}  // namespace detail

// The number of distinct absolute differences among the 21 pairs (6..21 for seven distinct
// numbers). Shifting the set of numbers right by each number lays out all differences
// from that number upwards at once, which the filter passes need over millions of tickets.
inline std::int32_t TicketAcValue(const TicketNumbers& x) {
    const auto allBits = static_cast<std::uint32_t>(x[0] | x[1] | x[2] | x[3] | x[4] | x[5] | x[6]);
    if (allBits >= 64) return detail::DistinctDifferencesOfAnyNumbers(x);

    std::uint64_t members = 0;
    std::uint64_t repeatedNumbers = 0;
    for (auto n : x) {
        const std::uint64_t number = std::uint64_t{1} << n;
        repeatedNumbers |= members & number;
        members |= number;
    }
    const std::uint64_t differences = (members >> x[0]) | (members >> x[1]) | (members >> x[2]) |
                                      (members >> x[3]) | (members >> x[4]) | (members >> x[5]) |
                                      (members >> x[6]);
    // Every number meets itself at difference 0; that is a real pair only for a repeated number.
    return std::popcount(differences) - (repeatedNumbers != 0 ? 0 : 1);
}

// Neighbours in stored order that go up by exactly one.
inline std::int32_t TicketConsecutiveCount(const TicketNumbers& x) {
    return (x[1] == x[0] + 1) + (x[2] == x[1] + 1) + (x[3] == x[2] + 1) + (x[4] == x[3] + 1) +
           (x[5] == x[4] + 1) + (x[6] == x[5] + 1);
}

}  // namespace quorvex
