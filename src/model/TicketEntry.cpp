#include "model/TicketEntry.h"

#include <algorithm>
#include <vector>

namespace quorvex {
namespace {

// More digits than any number has: the number is too large, however it goes on.
constexpr std::size_t kLongestNumber = 3;

}  // namespace

TicketEntry ReadTicketEntry(std::string_view text) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        const std::string_view digits = text.substr(start, i - start);
        int value = 0;
        if (digits.size() > kLongestNumber)
            value = kHighestNumber + 1;
        else
            for (char digit : digits) value = value * 10 + (digit - '0');
        if (value < kLowestNumber || value > kHighestNumber)
            return {std::nullopt, "号码“" + std::string(digits) + "”超出范围,号码只能是01到35！"};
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
