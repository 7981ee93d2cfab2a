#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "history/DrawNumbers.h"
#include "history/HistoryFileText.h"

namespace quorvex {

// An issue of a history file has five to seven digits, as the entry row takes it and an
// empty history's update looks for it: shorter groups are dates and the draws' own numbers,
// longer ones no issue the program would ever offer next.
inline constexpr int kShortestFileIssue = 5;
inline constexpr int kLongestFileIssue = 7;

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

// Reads a whole draw history from UTF-8 text (a byte order mark allowed) in one of two forms:
// - a table, one draw per line (see IsDrawTable): by the columns its heading names, so the
//   program's own export reads back as it was written, or else the issue, the seven basic
//   numbers and the special number; every line that gives no draw is refused with its
//   reason.
// - an update text: every draw found in it as the online update reads one, of any issue of
//   five to seven digits; an issue of that length that no complete draw follows, or a
//   longer one that one does, is refused with its line.
// An issue met again is refused in favour of its first line.
HistoryFileDraws ReadHistoryText(std::string_view text);

// Reads the history file at path: an .xlsx workbook's first sheet as a table, anything else
// as text (see DecodeHistoryFileText and ReadHistoryText). Throws HistoryFileRefused, having
// read nothing, for a file that cannot be read, is too large to be a draw history, is no text
// or no readable workbook, or holds neither a table nor any draw.
HistoryFileDraws ReadHistoryFile(const std::filesystem::path& path);

}  // namespace quorvex
