#include "history/DrawEntry.h"

#include <bitset>

#include "model/LeadingNumber.h"
#include "store/LatestIssue.h"

namespace quorvex {

DrawEntryCheck ValidateDrawEntry(const DrawEntryTexts& boxes) {
    std::bitset<kHighestNumber + 1> seen;
    for (int box = 1; box < kDrawEntryBoxCount; ++box) {
        const double value = LeadingNumber(boxes[box]);
        if (value < kLowestNumber || value > kHighestNumber) return DrawEntryCheck::Invalid;
        const auto number = static_cast<std::size_t>(RoundHalfEven(value));
        if (seen.test(number)) return DrawEntryCheck::Invalid;
        seen.set(number);
    }
    const double issue = LeadingNumber(boxes[0]);
    if (issue < 1) return DrawEntryCheck::Invalid;
    if (RoundHalfEven(issue) > kHighestIssue) return DrawEntryCheck::IssueTooLarge;
    return DrawEntryCheck::Valid;
}

Draw ReadDrawEntry(const DrawEntryTexts& boxes) {
    Draw draw;
    draw.issue = static_cast<IssueNo>(RoundHalfEven(LeadingNumber(boxes[0])));
    for (int i = 0; i < kDrawNumberCount; ++i)
        draw.numbers[i] = static_cast<std::int32_t>(RoundHalfEven(LeadingNumber(boxes[i + 1])));
    return draw;
}

}  // namespace quorvex
