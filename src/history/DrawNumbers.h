#pragma once

#include <array>
#include <cstdint>

namespace quorvex {

// A draw's eight numbers: the seven basic numbers in the order they were entered or
// downloaded (never sorted), then the special number.
inline constexpr int kDrawNumberCount = 8;
inline constexpr int kSpecialNumberIndex = 7;
using DrawNumbers = std::array<std::int32_t, kDrawNumberCount>;

}  // namespace quorvex
