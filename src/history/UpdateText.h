#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"

namespace quorvex {

// Keeps the digits and turns every run of other characters into one '#', so that only
// the digit groups of the update text count. Works on UTF-8 bytes: a multi-byte character
// is all non-digit bytes and so joins its run.
std::string NormaliseUpdateText(std::string_view text);

// The draw of the issue in a normalised update text: its first "#<issue>#", then up to
// eight numbers within the 25 characters from the '#' closing the issue. Nothing when the
// issue is absent, a number lies outside 1..35 (a draw cut short reads as 0 or as a run
// too long for a number there), or a number appears twice.
std::optional<DrawNumbers> ParseUpdateDraw(IssueNo issue, std::string_view normalisedText);

}  // namespace quorvex
