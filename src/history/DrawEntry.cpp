/*
 * Checks and reads the entry row. FindDrawEntryFault reports the first fault: the eight numbers
 * from box 1 on, then the issue. ValidateDrawEntry reduces that fault to three outcomes.
 * ReadDrawEntry rounds the boxes without checking them, so it relies on an earlier validation.
 */
#include "history/DrawEntry.h"

#include <bitset>

#include "model/LeadingNumber.h"
#include "store/LatestIssue.h"

namespace quorvex {

std::optional<DrawEntryFault> FindDrawEntryFault(const DrawEntryTexts& boxes) {
    std::bitset<kHighestNumber + 1> seen;
    for (int box = 1; box < kDrawEntryBoxCount; ++box) {
        const double value = LeadingNumber(boxes[box]);
        // The range is checked before rounding, so 35.4 passes and becomes 35, while 0.6 fails.
        if (value < kLowestNumber || value > kHighestNumber)
            return DrawEntryFault{DrawEntryFault::NumberOutOfRange, box};
        const auto number = static_cast<std::size_t>(RoundHalfEven(value));
        // The bitset is indexed by the number itself, and index 0 is unused. The special number
        // counts as a repeat too.
        if (seen.test(number)) return DrawEntryFault{DrawEntryFault::NumberRepeated, box};
        seen.set(number);
    }
    const double issue = LeadingNumber(boxes[0]);
    // The lower limit is checked unrounded, but the upper limit is checked after rounding.
    if (issue < 1) return DrawEntryFault{DrawEntryFault::NoIssue, 0};
    if (RoundHalfEven(issue) > kHighestIssue)
        return DrawEntryFault{DrawEntryFault::IssueTooLarge, 0};
    return std::nullopt;
}

DrawEntryCheck ValidateDrawEntry(const DrawEntryTexts& boxes) {
    const auto fault = FindDrawEntryFault(boxes);
    if (!fault) return DrawEntryCheck::Valid;
    // Out-of-range numbers, repeats and a missing issue all become Invalid.
    return fault->kind == DrawEntryFault::IssueTooLarge ? DrawEntryCheck::IssueTooLarge
                                                        : DrawEntryCheck::Invalid;
}

Draw ReadDrawEntry(const DrawEntryTexts& boxes) {
    Draw draw;
    draw.issue = static_cast<IssueNo>(RoundHalfEven(LeadingNumber(boxes[0])));
    // Box i+1 fills numbers[i], so box 8 lands at index 7, the special number.
    for (int i = 0; i < kDrawNumberCount; ++i)
        draw.numbers[i] = static_cast<std::int32_t>(RoundHalfEven(LeadingNumber(boxes[i + 1])));
    return draw;
}

}  // namespace quorvex
