#include "pipeline/CountCombinations.h"

namespace quorvex {

std::int32_t CountCombinations(std::int32_t n, std::int32_t k, std::int32_t r) {
    if (n < k) return 0;
    if (n == k || r >= k) return 1;
    // Each step's quotient is a binomial coefficient, so the division is exact.
    std::int64_t result = 1;
    std::int64_t j = 1;
    for (std::int64_t i = n - r; i >= n - k + 1; --i) {
        result = result * i / j;
        ++j;
    }
    return static_cast<std::int32_t>(result);
}

}  // namespace quorvex
