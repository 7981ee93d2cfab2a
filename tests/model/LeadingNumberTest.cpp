/*
 * Tests LeadingNumber, which reads the number a text begins with and gives 0 when the text begins
 * with none. Also tests RoundHalfEven, which rounds a double to int64, sends halves to the even
 * neighbour and clamps at the ends of the range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/LeadingNumber.h"

namespace quorvex {
namespace {

// Leading spaces and tabs are skipped and only ASCII digits count, so full-width digits give 0.
// Reading stops at the first character that cannot continue the number: "2006042#3" gives 2006042
// and "1,5" gives 1.
TEST(LeadingNumberTest, ReadsTheNumberTheTextStartsWith) {
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"07", 7},
        {" 7", 7},
        {"\t 7x", 7},
        {"3.5", 3.5},
        {".5", 0.5},
        {"5.", 5},
        {"-1", -1},
        {"+4", 4},
        {"", 0},
        {"abc12", 0},
        {".", 0},
        {"-", 0},
        {"#05#", 0},
        {"1,5", 1},
        {"2006042#3", 2006042},
        {"００7", 0},
        {"12 34", 12},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// Too many digits are no error: 400 nines give a value above 1e300, and a tiny fraction gives 0.
TEST(LeadingNumberTest, ALongRunOfDigitsStaysAHugeNumber) {
    EXPECT_GT(LeadingNumber(std::string(400, '9')), 1e300);
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(RoundHalfEvenTest, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {2.5, 2},   {3.5, 4},   {0.5, 0},  {1.5, 2},   {2.4999, 2}, {2.5001, 3},
        {-2.5, -2}, {-3.5, -4}, {-0.4, 0}, {35.0, 35}, {34.5, 34},  {35.5, 36},
    };
    // 34.5 gives 34 but 35.5 gives 36, because each half goes to whichever neighbour is even.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEvenTest, ValuesBeyondTheRangeGiveItsEnds) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(RoundHalfEven(1e300), kMax);
    EXPECT_EQ(RoundHalfEven(-1e300), kMin);
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), kMax);
    // NaN has no nearer end of the range to clamp to, and it gives 0.
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace quorvex
