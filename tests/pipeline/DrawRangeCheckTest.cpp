/*
 * Tests CheckDrawRange, which matches one issue's tickets against every stored draw in an issue
 * range without writing anything. Also tests DrawRangeText, which turns that result into a report
 * using PrizeTable::Default, and the lenient reading of an issue range. A stop keeps the draws
 * already checked and the report says so.
 */
#include "pipeline/DrawRangeCheck.h"

#include <gtest/gtest.h>

#include "PipelineFixture.h"
#include "pipeline/BestResult.h"
#include "pipeline/IssueRange.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kTickets = 2006050;

class DrawRangeCheckTest : public PipelineFixture {
  protected:
    void SetUp() override {
        database.AddDraw(2006040, {1, 2, 3, 4, 5, 6, 7}, 8);
        database.AddDraw(2006041, {1, 2, 3, 4, 5, 6, 20}, 7);
        database.AddDraw(2006042, {30, 31, 32, 33, 34, 35, 29}, 28);
        // 2006043 is stored but lies outside the first test's range, so it must not be counted.
        database.AddDraw(2006043, {1, 2, 3, 4, 5, 6, 7}, 9);  // outside the range below
        AddTickets(kTickets,
                   {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 8, 9}, {1, 2, 3, 4, 10, 11, 12}});
    }
};

TEST_F(DrawRangeCheckTest, GivesEachDrawsBestMatchAndPrizes) {
    const auto check = CheckDrawRange(context, kTickets, 2006040, 2006042);
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->stopped);
    EXPECT_EQ(check->tickets, 3);
    ASSERT_EQ(check->draws.size(), 3u);
    const PrizeTable& prizes = PrizeTable::Default();
    struct Expected {
        IssueNo issue;
        std::string best;
        std::vector<std::int64_t> levels;
    };
    // The draw 29..35 with special 28 shares no number with any ticket, so it wins nothing.
    const Expected expected[] = {
        // 7 basic; 5 basic with the special 08; 4 basic.
        {2006040, "中7个号码", {1, 0, 0, 1, 0, 0, 1}},
        // 6 basic with the special 07; 5 basic; 4 basic.
        {2006041, "中6个号码+特别号", {0, 1, 0, 0, 1, 0, 1}},
        {2006042, "中0个号码", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(check->draws[i].issue, expected[i].issue);
        const std::optional<BestResult> best = BestResultOf(prizes, check->draws[i].tally);
        ASSERT_TRUE(best);
        EXPECT_EQ(MatchedText(*best), expected[i].best);
        EXPECT_EQ(PrizeCounts(prizes, check->draws[i].tally), expected[i].levels);
    }
    // The totals add the per-draw counts level by level. The lowest level is won once in each of
    // the first two draws, so it totals 2.
    EXPECT_EQ(DrawRangeText(*check, prizes),
              "第2006050期 3 注号码与第2006040期到第2006042期的开奖号码(历史记录中 3 期)核对：\r\n"
              "第2006040期：最好成绩中7个号码,一等奖 1 注,四等奖 1 注,七等奖 1 注\r\n"
              "第2006041期：最好成绩中6个号码+特别号,二等奖 1 注,五等奖 1 注,七等奖 1 注\r\n"
              "第2006042期：最好成绩中0个号码,没有号码中奖\r\n"
              "合计：一等奖 1 注,二等奖 1 注,四等奖 1 注,五等奖 1 注,七等奖 2 注\r\n");
    // Nothing is written: the check of the issue's own draw stays as it was.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(基本号中) FROM 日志表 WHERE 基本号中<>0").getInt(), 0);
}

// Both failures return nullopt and show one dialog each, in the order the calls were made.
TEST_F(DrawRangeCheckTest, ARangeWithoutDrawsOrAnIssueWithoutTicketsIsExplained) {
    EXPECT_FALSE(CheckDrawRange(context, kTickets, 2007001, 2007100));
    EXPECT_FALSE(CheckDrawRange(context, 2006099, 2006040, 2006042));
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{
                                   "历史记录中没有第2007001期到第2007100期的开奖号码,无法核对！",
                                   "第2006099期没有号码,无法核对！"}));
}

TEST_F(DrawRangeCheckTest, AStopKeepsTheDrawsCheckedSoFar) {
    // The tickets are read with a pump each, then one pump per draw.
    yield.stopAt = 5;
    const auto check = CheckDrawRange(context, kTickets, 2006040, 2006043);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->stopped);
    ASSERT_EQ(check->draws.size(), 1u);
    EXPECT_EQ(check->draws[0].issue, 2006040);
    EXPECT_NE(DrawRangeText(*check, PrizeTable::Default()).find("(已停止,范围内后面各期未核对)"),
              std::string::npos);
}

// Wraps one text in a span and keeps the range only when the reading is Ok.
std::optional<IssueRange> ParseIssueRange(const std::string& text) {
    const RangeReading reading = ReadIssueRange({&text, 1}, RangeSyntax::Lenient);
    return reading.Ok() ? std::optional(reading.range) : std::nullopt;
}

// The two ends come back low first whatever their order, and a single issue is both ends. Empty
// text, three parts, 0-5 and an eleven-digit issue are rejected.
TEST(IssueRangeTest, ReadsTwoIssuesInEitherOrderOrOne) {
    using Range = std::optional<IssueRange>;
    EXPECT_EQ(ParseIssueRange("2024001-2024050"), Range({2024001, 2024050}));
    EXPECT_EQ(ParseIssueRange(" 第2024050期 到 第2024001期 "), Range({2024001, 2024050}));
    EXPECT_EQ(ParseIssueRange("2024007"), Range({2024007, 2024007}));
    EXPECT_EQ(ParseIssueRange(""), std::nullopt);
    EXPECT_EQ(ParseIssueRange("1-2-3"), std::nullopt);
    EXPECT_EQ(ParseIssueRange("0-5"), std::nullopt);
    EXPECT_EQ(ParseIssueRange("1-99999999999"), std::nullopt);
}

}  // namespace
}  // namespace quorvex::testing
