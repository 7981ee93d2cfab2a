#include "model/TicketEntry.h"

#include <algorithm>
#include <vector>

namespace quorvex {
namespace {

// More digits than any number has: the number is too large, however it goes on.
constexpr std::size_t kLongestNumber = 3;

// What may stand between two numbers as typed or pasted: blanks, commas and the ideographic
// comma and space. Anything else in a number ("9abc", "1e1", "1.5") makes it no number.
constexpr std::string_view kSeparators[] = {" ", "\t", "\r", "\n", ",", ";", "，", "、", "；", "\u3000"};

std::size_t SeparatorAt(std::string_view text, std::size_t i) {
    for (std::string_view separator : kSeparators)
        if (text.substr(i, separator.size()) == separator) return separator.size();
    return 0;
}

}  // namespace

TicketEntry ReadTicketEntry(std::string_view text) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t separator = SeparatorAt(text, i); separator > 0) {
            i += separator;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && SeparatorAt(text, i) == 0) ++i;
        const std::string_view word = text.substr(start, i - start);
        if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {std::nullopt, "“" + std::string(word) + "”不是号码,号码只能由数字组成！"};
        int value = 0;
        if (word.size() > kLongestNumber)
            value = kHighestNumber + 1;
        else
            for (char digit : word) value = value * 10 + (digit - '0');
        if (value < kLowestNumber || value > kHighestNumber)
            return {std::nullopt, "号码“" + std::string(word) + "”超出范围,号码只能是01到35！"};
        numbers.push_back(value);
    }
    if (numbers.size() != static_cast<std::size_t>(kTicketSize))
        return {std::nullopt,
                "一注号码要有7个号码,现在有 " + std::to_string(numbers.size()) + " 个！"};
    std::sort(numbers.begin(), numbers.end());
    if (const auto twice = std::adjacent_find(numbers.begin(), numbers.end());
        twice != numbers.end())
        return {std::nullopt, "号码 " + TwoDigits(*twice) + " 重复了,一注号码的7个号码各不相同！"};
    CompactTicket ticket{};
    for (int i = 0; i < kTicketSize; ++i) ticket[i] = static_cast<std::uint8_t>(numbers[i]);
    return {ticket, {}};
}

}  // namespace quorvex
