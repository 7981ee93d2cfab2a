#include "history/DrawEntry.h"

#include <bitset>
#include <limits>

#include "history/LeadingNumber.h"

namespace quorvex {

bool ValidateDrawEntry(const DrawEntryTexts& boxes) {
    std::bitset<kHighestNumber + 1> seen;
    for (int box = 1; box < kDrawEntryBoxCount; ++box) {
        const double value = LeadingNumber(boxes[box]);
        if (value < kLowestNumber || value > kHighestNumber) return false;
        const auto number = static_cast<std::size_t>(RoundHalfEven(value));
        if (seen.test(number)) return false;
        seen.set(number);
    }
    const double issue = LeadingNumber(boxes[0]);
    // The issue is stored as a 32-bit integer, so a longer pasted number cannot be saved.
    return issue >= 1 && RoundHalfEven(issue) <= std::numeric_limits<IssueNo>::max();
}

EnteredDraw ReadDrawEntry(const DrawEntryTexts& boxes) {
    EnteredDraw draw;
    draw.issue = static_cast<IssueNo>(RoundHalfEven(LeadingNumber(boxes[0])));
    for (int i = 0; i < kDrawNumberCount; ++i)
        draw.numbers[i] = static_cast<std::int32_t>(RoundHalfEven(LeadingNumber(boxes[i + 1])));
    return draw;
}

}  // namespace quorvex
