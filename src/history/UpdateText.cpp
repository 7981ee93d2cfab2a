#include "history/UpdateText.h"

#include <algorithm>
#include <bitset>

#include "history/LeadingNumber.h"

namespace quorvex {

namespace {

constexpr char kSeparator = '#';
// Enough for '#', a seven-digit issue, '#' and eight numbers of two digits with their '#'.
constexpr std::size_t kChunkLength = 55;
constexpr std::size_t kNumbersLength = 25;

bool AllDistinctInRange(const DrawNumbers& numbers) {
    std::bitset<kHighestNumber + 1> seen;
    for (auto number : numbers) {
        if (number < kLowestNumber || number > kHighestNumber) return false;
        if (seen.test(number)) return false;
        seen.set(number);
    }
    return true;
}

}  // namespace

std::string NormaliseUpdateText(std::string_view text) {
    std::string normalised;
    normalised.reserve(text.size());
    for (char c : text) {
        if (IsDecimalDigit(c))
            normalised += c;
        else if (normalised.empty() || normalised.back() != kSeparator)
            normalised += kSeparator;
    }
    return normalised;
}

std::optional<DrawNumbers> ParseUpdateDraw(IssueNo issue, std::string_view normalisedText) {
    const std::string key = kSeparator + std::to_string(issue) + kSeparator;
    const std::size_t found = normalisedText.find(key);
    if (found == std::string_view::npos) return std::nullopt;

    const std::string_view chunk = normalisedText.substr(found, kChunkLength);
    const std::size_t issueEnd = chunk.find(kSeparator, 1);
    const std::string_view numbersText = chunk.substr(issueEnd, kNumbersLength);

    // Each number starts after the next '#'; when there is none left the search starts
    // over at the front of the text, where the '#' yields no number.
    DrawNumbers numbers{};
    std::size_t from = 0;
    for (auto& number : numbers) {
        const std::size_t separator = numbersText.find(kSeparator, from);
        from = separator == std::string_view::npos ? 0 : separator + 1;
        const auto value = RoundHalfEven(LeadingNumber(numbersText.substr(from)));
        number = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kHighestNumber + 1));
    }
    if (!AllDistinctInRange(numbers)) return std::nullopt;
    return numbers;
}

}  // namespace quorvex
