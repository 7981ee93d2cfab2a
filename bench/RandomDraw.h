/*
 * Makes random draws for the benchmarks from a generator the caller seeds, so a fixed seed gives
 * the same draws on every run.
 */
#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"

namespace quorvex::bench {

// Eight distinct numbers 1..35, as a draw has them.
inline DrawNumbers RandomDraw(std::mt19937& random) {
    std::array<std::int32_t, kHighestNumber> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    std::shuffle(pool.begin(), pool.end(), random);
    DrawNumbers numbers{};
    // The first kDrawNumberCount of the shuffled pool are distinct because the pool holds each
    // number once.
    std::copy_n(pool.begin(), kDrawNumberCount, numbers.begin());
    return numbers;
}

}  // namespace quorvex::bench
