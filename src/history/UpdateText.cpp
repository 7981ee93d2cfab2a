#include "history/UpdateText.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "model/LeadingNumber.h"

namespace quorvex {

namespace {

constexpr char kSeparator = '#';
constexpr char kPoint = '.';
constexpr std::size_t kNumbersLength = 25;
constexpr std::size_t kLongestNumber = 2;
// "2147483647" has ten digits; a longer group is no issue.
constexpr std::size_t kLongestIssue = 10;

// One character of the fetched text as the normaliser sees it.
struct Symbol {
    enum Kind { Digit, Point, Other } kind = Other;
    char digit = 0;
    std::size_t length = 1;  // bytes
};

Symbol ReadSymbol(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (IsDecimalDigit(c)) return {Symbol::Digit, c, 1};
    if (c == kPoint) return {Symbol::Point, 0, 1};
    // U+FF10..U+FF19 (full-width digits) and U+FF0E (full-width full stop) are EF BC xx.
    if (static_cast<unsigned char>(c) == 0xEF && at + 2 < text.size() &&
        static_cast<unsigned char>(text[at + 1]) == 0xBC) {
        const auto third = static_cast<unsigned char>(text[at + 2]);
        if (third >= 0x90 && third <= 0x99)
            return {Symbol::Digit, static_cast<char>('0' + (third - 0x90)), 3};
        if (third == 0x8E) return {Symbol::Point, 0, 3};
    }
    return {};
}

bool IsDigitAt(std::string_view text, std::size_t at) {
    return at < text.size() && ReadSymbol(text, at).kind == Symbol::Digit;
}

// Reads the digits and inner points from `at` on and appends them: with its point when
// there is exactly one (a decimal number), with '#' for the points when there are more.
std::size_t AppendNumericRun(std::string_view text, std::size_t at, std::string& normalised) {
    const std::size_t runStart = normalised.size();
    int points = 0;
    while (at < text.size()) {
        const Symbol symbol = ReadSymbol(text, at);
        if (symbol.kind == Symbol::Digit) {
            normalised += symbol.digit;
        } else if (symbol.kind == Symbol::Point && IsDigitAt(text, at + symbol.length)) {
            normalised += kPoint;
            ++points;
        } else {
            break;
        }
        at += symbol.length;
    }
    if (points > 1)
        std::replace(normalised.begin() + static_cast<std::ptrdiff_t>(runStart), normalised.end(),
                     kPoint, kSeparator);
    return at;
}

bool AllDistinctInRange(const DrawNumbers& numbers) {
    std::bitset<kHighestNumber + 1> seen;
    for (auto number : numbers) {
        if (number < kLowestNumber || number > kHighestNumber) return false;
        if (seen.test(number)) return false;
        seen.set(number);
    }
    return true;
}

bool AllDigits(std::string_view group) {
    return std::all_of(group.begin(), group.end(), IsDecimalDigit);
}

// The value of a group of at most ten digits.
std::int64_t DigitsValue(std::string_view group) {
    std::int64_t value = 0;
    for (char c : group) value = value * 10 + (c - '0');
    return value;
}

std::optional<IssueNo> IssueOfGroup(std::string_view group) {
    if (group.empty() || group.size() > kLongestIssue || group.front() == '0' || !AllDigits(group))
        return std::nullopt;
    const std::int64_t value = DigitsValue(group);
    if (value > std::numeric_limits<IssueNo>::max()) return std::nullopt;
    return static_cast<IssueNo>(value);
}

}  // namespace

std::string NormaliseUpdateText(std::string_view text) {
    std::string normalised;
    normalised.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const Symbol symbol = ReadSymbol(text, at);
        if (symbol.kind == Symbol::Digit) {
            at = AppendNumericRun(text, at, normalised);
            continue;
        }
        if (normalised.empty() || normalised.back() != kSeparator) normalised += kSeparator;
        at += symbol.length;
    }
    return normalised;
}

std::vector<UpdateIssue> ListUpdateIssues(std::string_view normalisedText, IssueNo lowest,
                                          IssueNo highest) {
    std::vector<UpdateIssue> issues;
    // A group at the very start has no '#' before it, so the first candidate follows one.
    std::size_t open = normalisedText.find(kSeparator);
    while (open != std::string_view::npos) {
        const std::size_t close = normalisedText.find(kSeparator, open + 1);
        if (close == std::string_view::npos) break;
        const auto issue = IssueOfGroup(normalisedText.substr(open + 1, close - open - 1));
        if (issue && *issue >= lowest && *issue <= highest) issues.push_back({*issue, close});
        open = close;
    }
    return issues;
}

std::vector<UpdateIssue> IndexUpdateIssues(std::string_view normalisedText, IssueNo lowest,
                                           IssueNo highest) {
    std::vector<UpdateIssue> issues = ListUpdateIssues(normalisedText, lowest, highest);
    // Ascending issues; of one issue's occurrences only the first is kept.
    std::stable_sort(issues.begin(), issues.end(),
                     [](const UpdateIssue& a, const UpdateIssue& b) { return a.issue < b.issue; });
    issues.erase(
        std::unique(issues.begin(), issues.end(),
                    [](const UpdateIssue& a, const UpdateIssue& b) { return a.issue == b.issue; }),
        issues.end());
    return issues;
}

std::optional<DrawNumbers> ParseUpdateDraw(std::string_view normalisedText, std::size_t issueEnd) {
    const std::string_view numbersText = normalisedText.substr(issueEnd, kNumbersLength);
    const std::size_t windowEnd = issueEnd + numbersText.size();
    const bool windowCutsAGroup =
        windowEnd < normalisedText.size() && normalisedText[windowEnd] != kSeparator;

    // Each number starts after the next '#'; when there is none left the search starts
    // over at the front of the text, where the '#' yields no number.
    DrawNumbers numbers{};
    std::size_t from = 0;
    for (auto& number : numbers) {
        const std::size_t separator = numbersText.find(kSeparator, from);
        from = separator == std::string_view::npos ? 0 : separator + 1;
        const std::size_t groupEnd =
            std::min(numbersText.find(kSeparator, from), numbersText.size());
        const std::string_view group = numbersText.substr(from, groupEnd - from);
        if (group.empty() || group.size() > kLongestNumber || !AllDigits(group))
            return std::nullopt;
        if (groupEnd == numbersText.size() && windowCutsAGroup) return std::nullopt;
        number = static_cast<std::int32_t>(DigitsValue(group));
    }
    if (!AllDistinctInRange(numbers)) return std::nullopt;
    return numbers;
}

}  // namespace quorvex
