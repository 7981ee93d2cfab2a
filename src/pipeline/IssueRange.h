#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/Numbers.h"

namespace quorvex {

// Stored draws from first to last, both included.
struct IssueRange {
    IssueNo first = 0;
    IssueNo last = 0;
    bool operator==(const IssueRange&) const = default;
};

// How a range of issues may be written.
enum class RangeSyntax {
    // The window's prompt: the first two runs of digits with anything around and between
    // them ("第2024050期 到 第2024001期"), in either order, or a single issue; 1..2147483647.
    Lenient,
    // An argument: FIRST-LAST, split at its first '-', or FIRST and LAST as two words; each
    // end digits only within 1..kHighestIssue, the first not after the last.
    Strict,
};

enum class RangeFault {
    None,
    NoTwoEnds,  // lenient: no issue or more than two; strict: one word without '-'
    BadEnd,     // an end that is no issue (end names it; lenient: out of bounds)
    Reversed,   // strict: the first end comes after the last (range holds them as written)
};

struct RangeReading {
    IssueRange range;
    RangeFault fault = RangeFault::None;
    std::string end{};  // the end at fault, as written

    bool Ok() const { return fault == RangeFault::None; }
};

// The one reading of a range both front ends use, each with its syntax; words is the text as
// one word, or the command line's one or two arguments.
RangeReading ReadIssueRange(std::span<const std::string> words, RangeSyntax syntax);

}  // namespace quorvex
