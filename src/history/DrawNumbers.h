#pragma once

#include <array>
#include <cstdint>

#include "model/Numbers.h"

namespace quorvex {

// A draw's eight numbers: the seven basic numbers in the order they were entered or
// downloaded (never sorted), then the special number.
inline constexpr int kDrawNumberCount = 8;
inline constexpr int kSpecialNumberIndex = 7;
using DrawNumbers = std::array<std::int32_t, kDrawNumberCount>;

// A draw with its issue, as the entry row, an update text or a history file gives it.
struct Draw {
    IssueNo issue = 0;
    DrawNumbers numbers{};
};

}  // namespace quorvex
