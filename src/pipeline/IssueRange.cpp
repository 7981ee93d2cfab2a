/*
 * Reads one or two words as an inclusive range of issues in one of two syntaxes. Lenient joins the
 * words and takes their digit runs in any order. Strict splits them into two ends, each of which
 * must be plain digits within 1..kHighestIssue. A fault keeps the text it concerns, either the
 * whole text or one end, for the message.
 */
#include "pipeline/IssueRange.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "store/LatestIssue.h"

namespace quorvex {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of digits, saturated well above any issue so that a long run stays out of bounds.
std::int64_t DigitsValue(std::string_view digits) {
    // Capping at max/20 keeps value*10+9 below the int64 maximum. A thirty-digit run therefore
    // stops at the cap and is rejected as out of bounds instead of overflowing.
    std::int64_t value = 0;
    for (const char c : digits)
        value = std::min<std::int64_t>(value * 10 + (c - '0'),
                                       std::numeric_limits<std::int64_t>::max() / 20);
    return value;
}

RangeReading Lenient(std::string_view text) {
    std::vector<std::int64_t> issues;
    // Reading stops at a third run, which alone makes the text a NoTwoEnds fault.
    for (std::size_t i = 0; i < text.size() && issues.size() < 3;) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        issues.push_back(DigitsValue(text.substr(start, i - start)));
    }
    if (issues.empty() || issues.size() > 2) return {{}, RangeFault::NoTwoEnds, std::string(text)};
    // Order does not matter: "2024050 到 2024001" gives 2024001..2024050, and a single run gives a
    // range of one issue.
    const std::int64_t low = *std::min_element(issues.begin(), issues.end());
    const std::int64_t high = *std::max_element(issues.begin(), issues.end());
    // The bound here is IssueNo's maximum, not kHighestIssue. A run of "0" is a BadEnd.
    if (low < 1 || high > std::numeric_limits<IssueNo>::max())
        return {{}, RangeFault::BadEnd, std::string(text)};
    return {{static_cast<IssueNo>(low), static_cast<IssueNo>(high)}};
}

std::optional<IssueNo> StrictEnd(std::string_view end) {
    // Signs, spaces and empty ends are rejected, so "-5" fails on its empty first end.
    if (end.empty() || !std::all_of(end.begin(), end.end(), IsDigit)) return std::nullopt;
    const std::int64_t value = DigitsValue(end);
    if (value < 1 || value > kHighestIssue) return std::nullopt;
    return static_cast<IssueNo>(value);
}

RangeReading Strict(std::span<const std::string> words) {
    std::string_view first = words.front();
    std::string_view last;
    if (words.size() == 2) {
        last = words.back();
    } else {
        // Only the first '-' splits, so "1-2-3" fails with the end "2-3".
        const std::size_t dash = first.find('-');
        if (dash == std::string_view::npos) return {{}, RangeFault::NoTwoEnds, std::string(first)};
        last = first.substr(dash + 1);
        first = first.substr(0, dash);
    }
    const std::optional<IssueNo> from = StrictEnd(first);
    if (!from) return {{}, RangeFault::BadEnd, std::string(first)};
    const std::optional<IssueNo> to = StrictEnd(last);
    if (!to) return {{}, RangeFault::BadEnd, std::string(last)};
    // A reversed range is still returned as written, for example "50-1" gives first 50 and last 1.
    return {{*from, *to}, *from > *to ? RangeFault::Reversed : RangeFault::None};
}

}  // namespace

RangeReading ReadIssueRange(std::span<const std::string> words, RangeSyntax syntax) {
    // No words or three or more words: NoTwoEnds with an empty end.
    if (words.empty() || words.size() > 2) return {{}, RangeFault::NoTwoEnds};
    if (syntax == RangeSyntax::Strict) return Strict(words);
    std::string text = words.front();
    // The space keeps the words' runs apart, so "12" and "34" give 12..34 and not 1234.
    if (words.size() == 2) text += " " + words.back();
    return Lenient(text);
}

}  // namespace quorvex
