#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "history/DrawNumbers.h"

namespace quorvex {

// A line of a history file that gave no draw, and why, for the player.
struct SkippedLine {
    int line = 0;  // counted from 1
    std::string reason;
};

// The draws a history file holds, in the order of the file, each issue once.
struct HistoryFileDraws {
    std::vector<Draw> draws;
    std::vector<SkippedLine> skipped;  // in line order
};

// Reads a whole draw history (UTF-8, a byte order mark allowed) in one of two forms:
// - a table, one draw per line: the issue, the seven basic numbers and the special number,
//   separated by commas, semicolons, tabs, blanks or Chinese commas, a header line allowed.
//   Each line is checked as the entry row checks its boxes; a line that fails is skipped
//   with its reason. The text is a table when most of its lines hold nine fields that
//   begin with a digit.
// - an update text: every draw found in it, of any issue, as the online update reads it.
// An issue met again is skipped in favour of its first line.
HistoryFileDraws ReadHistoryText(std::string_view text);

// The bytes of a history file; throws std::runtime_error with a sentence for the player
// when it cannot be read or is too large to be a draw history.
std::string ReadHistoryFileBytes(const std::filesystem::path& path);

}  // namespace quorvex
