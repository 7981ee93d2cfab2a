#pragma once

#include <cstdint>
#include <limits>

#include "model/Numbers.h"

namespace quorvex {

// The highest issue that may be stored: the issue after it must still fit an IssueNo, so
// the entry row can always offer the next one.
inline constexpr IssueNo kHighestIssue = std::numeric_limits<IssueNo>::max() - 1;

// The issue the entry row offers after the latest stored one, computed wide so that a
// history already holding the largest IssueNo gives a number rather than an overflow.
inline std::int64_t NextIssue(IssueNo latest) {
    return static_cast<std::int64_t>(latest) + 1;
}

}  // namespace quorvex
