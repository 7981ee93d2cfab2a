#pragma once

#include <array>
#include <optional>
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

// The first thing that keeps the boxes from holding a complete draw, checked in the order
// ValidateDrawEntry checks: the eight numbers from box 1 on, then the issue.
struct DrawEntryFault {
    enum Kind {
        NumberOutOfRange,  // the box's value lies outside 1..35 (or it holds no number)
        NumberRepeated,    // the box holds a number an earlier box holds
        NoIssue,           // box 0's value is below 1
        IssueTooLarge,     // box 0's value lies above kHighestIssue
    } kind = NoIssue;
    int box = 0;
};
std::optional<DrawEntryFault> FindDrawEntryFault(const DrawEntryTexts& boxes);

// Whether the boxes hold a complete draw: every number at least 1 and at most 35, no number
// twice among the eight (the special number included), and an issue from 1 up to
// kHighestIssue.
DrawEntryCheck ValidateDrawEntry(const DrawEntryTexts& boxes);

// The boxes' values rounded to integers; meaningful once ValidateDrawEntry accepted them.
Draw ReadDrawEntry(const DrawEntryTexts& boxes);

}  // namespace quorvex
