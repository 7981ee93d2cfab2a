/*
 * Checks ReadIssueRange, which turns one "first-last" word, or two words, into an issue range
 * along with a fault and the end at fault. Strict syntax accepts digits only and reports a
 * reversed range as written. The lenient syntax used by the prompt accepts both orders and returns
 * the range in ascending order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/IssueRange.h"

namespace quorvex {
namespace {

TEST(IssueRangeTest, AnArgumentIsFirstDashLastOrTwoWordsOfDigitsOnly) {
    struct Case {
        std::vector<std::string> words;
        RangeFault fault;
        IssueRange range;  // as written, when the ends are issues
        std::string end;   // the end at fault
    };
    // 0 and 2147483647 are refused as ends, and any non-digit character, a space included, makes
    // an end bad. Only the first dash splits, so "1-2-3" leaves "2-3" as the bad end.
    const Case cases[] = {
        {{"2024001-2024050"}, RangeFault::None, {2024001, 2024050}, ""},
        {{"2024001", "2024050"}, RangeFault::None, {2024001, 2024050}, ""},
        {{"2024007-2024007"}, RangeFault::None, {2024007, 2024007}, ""},
        {{"2024003-2024001"}, RangeFault::Reversed, {2024003, 2024001}, ""},
        {{"2024001"}, RangeFault::NoTwoEnds, {}, "2024001"},
        {{"0", "2024001"}, RangeFault::BadEnd, {}, "0"},
        {{"2024001-2147483647"}, RangeFault::BadEnd, {}, "2147483647"},
        {{"2024001- 2024050"}, RangeFault::BadEnd, {}, " 2024050"},
        {{"第2024001期-2024050"}, RangeFault::BadEnd, {}, "第2024001期"},
        {{"1-2-3"}, RangeFault::BadEnd, {}, "2-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front());
        const RangeReading reading = ReadIssueRange(c.words, RangeSyntax::Strict);
        EXPECT_EQ(reading.fault, c.fault);
        EXPECT_EQ(reading.end, c.end);
        // The range is compared only in the cases where both ends were read as issues.
        if (c.fault == RangeFault::None || c.fault == RangeFault::Reversed) {
            EXPECT_EQ(reading.range, c.range);
        }
    }
}

TEST(IssueRangeTest, ThePromptTakesWhatTheArgumentsTakeInEitherOrder) {
    for (const std::vector<std::string>& words : {std::vector<std::string>{"2024001-2024050"},
                                                  {"2024050-2024001"},
                                                  {"2024001", "2024050"}}) {
        // Lenient reading of "2024050-2024001" must give the same ascending range as the other two
        // forms.
        const RangeReading reading = ReadIssueRange(words, RangeSyntax::Lenient);
        EXPECT_TRUE(reading.Ok());
        EXPECT_EQ(reading.range, (IssueRange{2024001, 2024050}));
    }
}

}  // namespace
}  // namespace quorvex
