#pragma once

#include <array>
#include <string>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"

namespace quorvex {

// The texts of the entry row's nine boxes (UTF-8): box 0 the issue, boxes 1..7 the basic
// numbers, box 8 the special number.
inline constexpr int kDrawEntryBoxCount = 9;
using DrawEntryTexts = std::array<std::string, kDrawEntryBoxCount>;

enum class DrawEntryCheck {
    Valid,
    Invalid,        // a number outside 1..35, a number twice, or no issue
    IssueTooLarge,  // a complete draw whose issue lies above kHighestIssue
};

// Whether the boxes hold a complete draw: every number at least 1 and at most 35, no number
// twice among the eight (the special number included), and an issue from 1 up to
// kHighestIssue.
DrawEntryCheck ValidateDrawEntry(const DrawEntryTexts& boxes);

// The boxes' values rounded to integers; meaningful once ValidateDrawEntry accepted them.
Draw ReadDrawEntry(const DrawEntryTexts& boxes);

}  // namespace quorvex
