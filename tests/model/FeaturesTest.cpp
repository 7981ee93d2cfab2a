/*
 * Checks five measures of a seven-number ticket (sum, span, odd count, AC value and consecutive
 * count) in two ways: through the free Ticket* functions, and through CaiPiao reading the same
 * numbers from row 0 of a history window. Both tests draw on one case table through a
 * value-parameterized suite, so a case added there is checked both ways.
 */
#include <gtest/gtest.h>

#include "model/CaiPiao.h"
#include "model/Features.h"

namespace quorvex {
namespace {

// The AC value here is the number of distinct differences between pairs. For 1..7 the differences
// are 1..6, which gives 6. For 0,1,2,3,4,5,70 they are 1..5 plus 65..70, which gives 11.
struct FeatureCase {
    const char* name;
    TicketNumbers numbers;  // in stored order
    std::int32_t sum;
    std::int32_t span;
    std::int32_t odd;
    std::int32_t ac;
    std::int32_t consecutive;
};

// The span is the largest number minus the smallest, wherever they stand, so ExtremesInTheMiddle
// gives 35 - 3 = 32. A consecutive pair is a number followed directly by the next one up.
const FeatureCase kFeatureCases[] = {
    {"LowestTicket", {1, 2, 3, 4, 5, 6, 7}, 28, 6, 4, 6, 6},
    {"HighestTicket", {29, 30, 31, 32, 33, 34, 35}, 224, 6, 4, 6, 6},
    {"AllDifferencesDistinct", {1, 2, 4, 8, 13, 21, 35}, 84, 34, 4, 21, 1},
    // Drawn order is kept: 05 then 04 is no consecutive pair, 06 then 07 is.
    {"DrawnPartlyDescending", {5, 4, 3, 2, 1, 6, 7}, 28, 6, 4, 6, 1},
    {"DrawnFullyDescending", {7, 6, 5, 4, 3, 2, 1}, 28, 6, 4, 6, 0},
    {"ExtremesInTheMiddle", {20, 3, 35, 10, 11, 12, 4}, 95, 32, 3, 15, 2},
    {"AllEven", {2, 4, 6, 8, 10, 12, 14}, 56, 12, 0, 6, 0},
    {"AllOddWithWidestDifference", {1, 3, 5, 7, 9, 11, 35}, 71, 34, 7, 11, 0},
    {"SeveralRuns", {5, 4, 10, 11, 20, 21, 22}, 93, 18, 3, 13, 3},
    // The online update checks only ranges, so a stored draw may repeat a number: the
    // repeated pair adds difference 0.
    {"RepeatedNumber", {1, 1, 2, 3, 4, 5, 6}, 22, 5, 4, 6, 5},
    {"NumbersOutsideTheGame", {0, 1, 2, 3, 4, 5, 70}, 85, 70, 3, 11, 5},
};

class FeatureTest : public ::testing::TestWithParam<FeatureCase> {};

TEST_P(FeatureTest, PlainFunctionsMeasureTheSevenNumbers) {
    const FeatureCase& c = GetParam();
    EXPECT_EQ(TicketSum(c.numbers), c.sum);
    EXPECT_EQ(TicketSpan(c.numbers), c.span);
    EXPECT_EQ(TicketOddCount(c.numbers), c.odd);
    EXPECT_EQ(TicketAcValue(c.numbers), c.ac);
    EXPECT_EQ(TicketConsecutiveCount(c.numbers), c.consecutive);
}

TEST_P(FeatureTest, CaiPiaoMeasuresRowZeroTheSameWay) {
    const FeatureCase& c = GetParam();
    HistoryWindow recentDraws;
    recentDraws.SetRow(0, c.numbers);
    // Row 1 holds an unrelated draw; every expected value still comes from row 0 alone.
    recentDraws.SetRow(1, {8, 9, 10, 11, 12, 13, 14});
    CaiPiao caiPiao;
    caiPiao.SetHistoryRcord(recentDraws);
    EXPECT_EQ(caiPiao.HeZhi(), c.sum);
    EXPECT_EQ(caiPiao.KuaDu(), c.span);
    EXPECT_EQ(caiPiao.JiShu(), c.odd);
    EXPECT_EQ(caiPiao.ac(), c.ac);
    EXPECT_EQ(caiPiao.LianHaoGeSu(), c.consecutive);
}

// Each case name becomes the test's suffix, so the names must stay unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tickets, FeatureTest, ::testing::ValuesIn(kFeatureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
