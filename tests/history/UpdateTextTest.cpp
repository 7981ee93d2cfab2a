#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "history/UpdateText.h"

namespace quorvex {
namespace {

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

TEST_P(ParseUpdateDrawTest, FindsTheDrawOfTheIssue) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseUpdateDraw(c.issue, NormaliseUpdateText(c.text)), c.numbers);
}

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
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
