#pragma once

#include <cstdint>
#include <string>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"

namespace quorvex {

// The questions asked before the history changes in a way the player may not have meant.

// Before saving a draw whose issue is not the one offered next.
std::string UnexpectedIssueQuestion(IssueNo typed, std::int64_t offered);

// Before removing a stored draw: its issue, the seven numbers in stored order and the
// special number, two digits each.
std::string RemoveDrawQuestion(std::int64_t issue, const DrawNumbers& numbers);

}  // namespace quorvex
