#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"

namespace quorvex {

// Keeps the digits and turns every run of other characters into one '#', so that only
// the digit groups of the update text count. Works on UTF-8: full-width digits "０".."９"
// become "0".."9", and a multi-byte character is otherwise all non-digit bytes and joins
// its run. A decimal number ("1.5", or "１．５") keeps its one point, so it stays one
// group that no draw can use; digits joined by several points ("03.11.17", a date) are
// separate groups as before.
std::string NormaliseUpdateText(std::string_view text);

// Where a draw's numbers begin in a normalised text: the '#' that closes the first
// occurrence of "#<issue>#".
struct UpdateIssue {
    IssueNo issue = 0;
    std::size_t issueEnd = 0;
};

// Every digit group between two '#' that can be an issue from lowest to highest (written as
// the program writes it: no leading zero), every occurrence, in the order of the text.
std::vector<UpdateIssue> ListUpdateIssues(std::string_view normalisedText, IssueNo lowest,
                                          IssueNo highest);

// Every issue from lowest to highest that the normalised text holds as a digit group
// between two '#' (written as the program writes it: no leading zero), each at its first
// occurrence, in ascending issue order. One scan of the text.
std::vector<UpdateIssue> IndexUpdateIssues(std::string_view normalisedText, IssueNo lowest,
                                           IssueNo highest);

// The draw whose issue ends at issueEnd: eight groups within the 25 characters that
// follow, each of one or two digits and all eight distinct numbers 1..35. Nothing when the
// draw is cut short or a group is out of range, repeated, longer than two digits, a
// decimal number, or cut by the end of the 25 characters.
std::optional<DrawNumbers> ParseUpdateDraw(std::string_view normalisedText, std::size_t issueEnd);

}  // namespace quorvex
