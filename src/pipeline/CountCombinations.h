#pragma once

#include <cstdint>

namespace quorvex {

// How many k-number tickets n selected numbers give when r of them are bankers every ticket
// must hold: C(n - r, k - r); 0 when n < k, 1 when n == k or r >= k.
std::int32_t CountCombinations(std::int32_t n, std::int32_t k, std::int32_t r);

}  // namespace quorvex
