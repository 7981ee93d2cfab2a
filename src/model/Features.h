#pragma once

#include <bitset>
#include <cstdint>

#include "model/Numbers.h"

namespace quorvex {

// The history-free features of seven numbers. Inline: the filter passes and the
// benchmarks call them once per ticket over millions of tickets.

inline std::int32_t TicketSum(const TicketNumbers& x) {
    std::int32_t sum = 0;
    for (auto n : x) sum += n;
    return sum;
}

inline std::int32_t TicketSpan(const TicketNumbers& x) {
    std::int32_t max = 0;
    std::int32_t min = x[0];
    for (auto n : x) {
        if (n > max) max = n;
        if (n < min) min = n;
    }
    return max - min;
}

inline std::int32_t TicketOddCount(const TicketNumbers& x) {
    std::int32_t odd = 0;
    for (auto n : x) odd += (n % 2 != 0) ? 1 : 0;
    return odd;
}

// The number of distinct absolute differences among the 21 pairs (6..21).
inline std::int32_t TicketAcValue(const TicketNumbers& x) {
    std::uint64_t seen = 0;
    for (int i = 0; i < kTicketSize; ++i)
        for (int j = i + 1; j < kTicketSize; ++j) {
            const std::int32_t d = x[i] > x[j] ? x[i] - x[j] : x[j] - x[i];
            seen |= std::uint64_t{1} << (d & 63);
        }
    return static_cast<std::int32_t>(std::bitset<64>(seen).count());
}

// Neighbours in stored order that go up by exactly one.
inline std::int32_t TicketConsecutiveCount(const TicketNumbers& x) {
    std::int32_t count = 0;
    for (int j = 0; j + 1 < kTicketSize; ++j) count += (x[j + 1] == x[j] + 1) ? 1 : 0;
    return count;
}

}  // namespace quorvex
