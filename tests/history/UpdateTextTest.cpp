/*
 * Checks how fetched update text is read. NormaliseUpdateText reduces it to digit groups separated
 * by '#'. IndexUpdateIssues finds where each issue of a range first appears, and ParseUpdateDraw
 * reads the eight numbers after that position. DrawOfIssue chains the three for one issue, and the
 * parameterised cases run it over texts that should yield a draw or nothing.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "history/UpdateText.h"

namespace quorvex {
namespace {

// Full-width digits and points become ASCII, and runs at either end keep their '#'. A point stays
// only between two digits, and only when the number holds no second point: "1.5." keeps 1.5, but
// "03.11.17" splits into three groups.
TEST(NormaliseUpdateTextTest, TurnsEveryRunOfNonDigitsIntoOneHash) {
    const struct {
        std::string text;
        std::string normalised;
    } cases[] = {
        {"x2006042 01,02", "#2006042#01#02"},
        {"\n2006043 03 11\r\n", "#2006043#03#11#"},
        {"第2006043期：03、11", "#2006043#03#11"},
        {"12", "12"},
        {"  \t", "#"},
        {"", ""},
        {"#05##06#", "#05#06#"},
        {"第２００７００１期 ２１，１０", "#2007001#21#10"},
        // One point between digits is a decimal number and stays one group.
        {"31 1.5 + 08", "31#1.5#08"},
        {"１．５", "1.5"},
        {"5. 1.5.", "5#1.5#"},
        {"1..5 .5", "1#5#5"},
        // Several points separate numbers, as in a date.
        {"03.11.17", "03#11#17"},
        {"2007.01.05 2007001", "2007#01#05#2007001"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseUpdateText(c.text), c.normalised) << c.text;
}

struct ParseCase {
    const char* name;
    std::string text;  // as fetched, before normalisation
    IssueNo issue;
    std::optional<DrawNumbers> numbers;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseUpdateDrawTest : public ::testing::TestWithParam<ParseCase> {};

// The draw of one issue, read as an update of that issue alone reads it.
std::optional<DrawNumbers> DrawOfIssue(IssueNo issue, const std::string& text) {
    const std::string normalised = NormaliseUpdateText(text);
    // A one-issue range gives at most one entry. Its issueEnd is the offset just past the issue's
    // digits, where reading of the numbers begins.
    const std::vector<UpdateIssue> found = IndexUpdateIssues(normalised, issue, issue);
    if (found.empty()) return std::nullopt;
    return ParseUpdateDraw(normalised, found.front().issueEnd);
}

// The issue must be a whole '#'-bounded group. "AtTheVeryStart" fails because no '#' precedes it,
// and 12006043, 02006043 and 2006043.5 never match 2006043. Only the first occurrence of an issue
// is read.
TEST_P(ParseUpdateDrawTest, FindsTheDrawOfTheIssue) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(DrawOfIssue(c.issue, c.text), c.numbers);
}

// Numbers must lie in 1..35 and be distinct, special included, and they keep their written order.
// They are read from 25 characters after the issue, and eight "#dd" groups take 24 of them. Groups
// after the eighth number are ignored. A next issue inside the window is no number, so a cut-short
// draw is not completed from it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseUpdateDrawTest,
    ::testing::Values(
        ParseCase{"OneLine", "\n2006043 03 11 17 22 28 31 35 09\n", 2006043,
                  DrawNumbers{3, 11, 17, 22, 28, 31, 35, 9}},
        ParseCase{"AtTheVeryStart", "2006043 03 11 17 22 28 31 35 09\n", 2006043, std::nullopt},
        ParseCase{"AtTheVeryEnd", "x2006043 03 11 17 22 28 31 35 09", 2006043,
                  DrawNumbers{3, 11, 17, 22, 28, 31, 35, 9}},
        ParseCase{"StoredOrderKept", "\n2006043 35 31 28 22 17 11 03 09\n", 2006043,
                  DrawNumbers{35, 31, 28, 22, 17, 11, 3, 9}},
        ParseCase{"OneAndTwoDigits", "\n2006043 5 11 17 22 28 31 35 09\n", 2006043,
                  DrawNumbers{5, 11, 17, 22, 28, 31, 35, 9}},
        ParseCase{"AnySeparators", "第2006043期: 03,11,17,22,28,31,35 + 09。", 2006043,
                  DrawNumbers{3, 11, 17, 22, 28, 31, 35, 9}},
        ParseCase{"IssueAbsent", "\n2006044 03 11 17 22 28 31 35 09\n", 2006043, std::nullopt},
        ParseCase{"IssueInsideALongerNumber", "\n12006043 03 11 17 22 28 31 35 09\n", 2006043,
                  std::nullopt},
        ParseCase{"SpecialNumber36", "\n2006043 03 11 17 22 28 31 35 36\n", 2006043, std::nullopt},
        ParseCase{"BasicNumberZero", "\n2006043 03 00 17 22 28 31 35 09\n", 2006043, std::nullopt},
        ParseCase{"NumberTwice", "\n2006043 03 11 17 22 28 31 35 03\n", 2006043, std::nullopt},
        ParseCase{"CutShortAtTheEnd", "\n2006043 03 11 17 22 28 31 35\n", 2006043, std::nullopt},
        ParseCase{"CutShortBeforeTheNextDraw",
                  "\n2006043 03 11 17 22 28 31\n2006044 01 02 03 04 05 06 07 08\n", 2006043,
                  std::nullopt},
        ParseCase{"DrawAfterACutShortOne",
                  "\n2006043 03 11 17 22 28 31\n2006044 01 02 03 04 05 06 07 08\n", 2006044,
                  DrawNumbers{1, 2, 3, 4, 5, 6, 7, 8}},
        ParseCase{"FirstOfTwoDrawsOfTheIssue",
                  "\n2006043 03 11 17 22 28 31 35 09\n2006043 01 02 03 04 05 06 07 08\n", 2006043,
                  DrawNumbers{3, 11, 17, 22, 28, 31, 35, 9}},
        // Eight three-digit numbers overrun the 25 characters a draw may take.
        ParseCase{"NumbersTooLong", "\n2006043 003 011 017 022 028 031 035 009\n", 2006043,
                  std::nullopt},
        // A group of three digits is no number, even with a leading zero.
        ParseCase{"ThreeDigitsWithALeadingZero", "\n2006043 003 11 17 22 28 31 35 09\n", 2006043,
                  std::nullopt},
        // The 25 characters end inside "32": never read as 3.
        ParseCase{"WindowCutsTheSpecialNumber", "第2007001期 021 010 26 04 05 27 18 + 32\n",
                  2007001, std::nullopt},
        ParseCase{"WindowCutsAGroupAtTheEnd", "x2007001 1 2 3 4 5 6 7 8 9 10 11 123456789\n",
                  2007001, DrawNumbers{1, 2, 3, 4, 5, 6, 7, 8}},
        ParseCase{"FullWidthDigits", "第2007001期 ２１ 10 26 04 03 27 18 + 32\n", 2007001,
                  DrawNumbers{21, 10, 26, 4, 3, 27, 18, 32}},
        ParseCase{"FullWidthIssue", "第２００７００１期 21 10 26 04 03 27 18 + 32\n", 2007001,
                  DrawNumbers{21, 10, 26, 4, 3, 27, 18, 32}},
        ParseCase{"DecimalNumber", "\n2006043 03 11 17 22 28 31 1.5 + 08\n", 2006043, std::nullopt},
        ParseCase{"DotsBetweenNumbers", "\n2006043 03.11.17.22.28.31.35.09\n", 2006043,
                  DrawNumbers{3, 11, 17, 22, 28, 31, 35, 9}},
        ParseCase{"IssueWithALeadingZero", "\n02006043 03 11 17 22 28 31 35 09\n", 2006043,
                  std::nullopt},
        ParseCase{"IssueInADecimalNumber", "\n2006043.5 03 11 17 22 28 31 35 09\n", 2006043,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IndexUpdateIssuesTest, ListsEachIssueOfTheRangeOnceAtItsFirstOccurrence) {
    //                             0         1         2         3
    //                             0123456789012345678901234567890123456
    const std::string normalised = "#2007002#1#2007001#02#2007002#9#30001";
    const std::vector<UpdateIssue> found = IndexUpdateIssues(normalised, 2007001, 2007002);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].issue, 2007001);
    EXPECT_EQ(found[0].issueEnd, 18u);
    EXPECT_EQ(found[1].issue, 2007002);
    EXPECT_EQ(found[1].issueEnd, 8u);
    // The last group has no '#' after it, and "02" is not how an issue is written.
    EXPECT_TRUE(IndexUpdateIssues(normalised, 30001, 30001).empty());
    // A wide range takes any '#'-bounded group inside it, here 1 and 9.
    const std::vector<UpdateIssue> small = IndexUpdateIssues(normalised, 1, 2007000);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0].issue, 1);
    EXPECT_EQ(small[1].issue, 9);
}

// The range ends at IssueNo's maximum, yet groups past 2147483647 are not taken, however long they
// are.
TEST(IndexUpdateIssuesTest, TakesNoGroupBeyondTheLargestIssueNo) {
    const std::string normalised = "#2147483647#2147483648#99999999999#";
    const std::vector<UpdateIssue> found =
        IndexUpdateIssues(normalised, 1, std::numeric_limits<IssueNo>::max());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].issue, 2147483647);
}

}  // namespace
}  // namespace quorvex
