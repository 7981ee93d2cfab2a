/*
 * Checks how a ticket price and a text of prize amounts are read into money per prize level, and
 * the odds worked out from that money: each level's chance and expected tickets, the expected
 * return and loss, the first-prize break-even amount, and the text forms of chances and yuan.
 * ReadPrizeMoney's result feeds ComputeTicketOdds, and OddsText turns its result into the message.
 * Any fault in the reading leaves the price at 2 and gives no amount a figure.
 */
#include "pipeline/TicketOdds.h"

#include <gtest/gtest.h>

#include "pipeline/OddsText.h"
#include "pipeline/TicketChances.h"
#include "store/Settings.h"

namespace quorvex {
namespace {

const CompactTicket kTicket{1, 2, 3, 4, 5, 6, 7};

TEST(TicketOddsTest, PricesAndAmountsAreReadForTheLevelsTheyName) {
    const PrizeTable& table = PrizeTable::Default();
    // Spaces around the price are accepted, levels may come in any order, and the full-width colon
    // after 二等奖 reads like the ASCII ones. A level marked 奖池 is a pool, with a figure only when
    // one follows.
    const PrizeMoney money =
        ReadPrizeMoney(table, " 2.5 ", "一等奖:奖池，二等奖：奖池 80000.5, 七等奖:5,四等奖:200");
    EXPECT_TRUE(money.fault.empty()) << money.fault;
    EXPECT_EQ(money.ticketPrice, 2.5);
    // There is one entry per level in order, from index 0 for 一等奖 to 6 for 七等奖, so 四等奖 lands at
    // index 3.
    ASSERT_EQ(money.amounts.size(), 7u);
    EXPECT_TRUE(money.amounts[0].pool);
    EXPECT_FALSE(money.amounts[0].yuan);
    EXPECT_TRUE(money.amounts[1].pool);
    EXPECT_EQ(money.amounts[1].yuan, 80000.5);
    EXPECT_FALSE(money.amounts[2].pool);
    EXPECT_FALSE(money.amounts[2].yuan);  // not named: unknown, never guessed
    EXPECT_EQ(money.amounts[3].yuan, 200);
    EXPECT_EQ(money.amounts[6].yuan, 5);
}

TEST(TicketOddsTest, AFaultyPriceOrAmountIsNamedAndNothingIsGuessed) {
    struct Case {
        const char* price;
        const char* amounts;
        const char* named;
    };
    // Each case breaks one rule: a zero, non-numeric or exponent price, a level that doesn't
    // exist, or an amount that is non-numeric, negative, missing, in exponent form or followed by
    // letters. The fault must quote the bad piece, or name TicketPrice when the price is bad.
    const Case cases[] = {
        {"0", "", "TicketPrice"},        {"两元", "", "TicketPrice"},
        {"2", "八等奖:5", "八等奖:5"},   {"2", "七等奖:五元", "七等奖:五元"},
        {"2", "七等奖:-5", "七等奖:-5"}, {"2", "七等奖", "七等奖"},
        {"2e1", "", "TicketPrice"},      {"2", "七等奖:1e1", "七等奖:1e1"},
        {"2", "七等奖:9abc", "七等奖:9abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " " + c.amounts);
        const PrizeMoney money = ReadPrizeMoney(PrizeTable::Default(), c.price, c.amounts);
        EXPECT_NE(money.fault.find(c.named), std::string::npos) << money.fault;
        // Even when only one amount is bad the price reads as 2 and no amount keeps a figure, so a
        // bad entry never leaves half-read money.
        EXPECT_EQ(money.ticketPrice, 2);
        for (const PrizeAmount& amount : money.amounts) EXPECT_FALSE(amount.yuan);
    }
    // Default-constructed Settings must read without a fault, at a price of 2.
    const Settings defaults;
    const PrizeMoney money =
        ReadPrizeMoney(PrizeTable::Default(), defaults.ticketPrice, defaults.prizeAmounts);
    EXPECT_TRUE(money.fault.empty());
    EXPECT_EQ(money.ticketPrice, 2);
}

TEST(TicketOddsTest, TheFirstPrizeAtWhichOneTicketBreaksEven) {
    // Every level but the first pays nothing: one ticket of 2 元 wins the first prize in 28 of
    // 188,286,560 outcomes, so the pool must pay 2 × 188,286,560 / 28 = 13,449,040 元.
    const PrizeMoney money = ReadPrizeMoney(
        PrizeTable::Default(), "2", "二等奖:0,三等奖:0,四等奖:0,五等奖:0,六等奖:0,七等奖:0");
    NoYield yield;
    const auto odds = ComputeTicketOdds({kTicket}, PrizeTable::Default(), money, yield);
    ASSERT_TRUE(odds);
    // 一等奖 is a pool with no figure, so the return can't be summed and both the return and the loss
    // stay empty. Only that unknown level gets a break-even; levels with a known 0 get none.
    EXPECT_FALSE(odds->expectedReturn);
    EXPECT_FALSE(odds->ExpectedLoss());
    ASSERT_TRUE(odds->levels[0].breakEven);
    EXPECT_NEAR(*odds->levels[0].breakEven, 13'449'040, 1e-3);
    for (std::size_t i = 1; i < odds->levels.size(); ++i) EXPECT_FALSE(odds->levels[i].breakEven);
    EXPECT_NE(OddsText(*odds).find("一等奖奖金要达到约 13449040 元"), std::string::npos)
        << OddsText(*odds);
}

TEST(TicketOddsTest, KnownAmountsGiveTheReturnAndTheLoss) {
    const PrizeMoney money =
        ReadPrizeMoney(PrizeTable::Default(), "2",
                       "一等奖:奖池 5000000,二等奖:奖池 100000,三等奖:10000,四等奖:200,"
                       "五等奖:50,六等奖:10,七等奖:5");
    NoYield yield;
    // Three copies cost 3 × 2 = 6 yuan. Each level's expected tickets is three times one ticket's
    // share single[i] / 188,286,560.
    const std::vector<CompactTicket> tickets(3, kTicket);
    const auto odds = ComputeTicketOdds(tickets, PrizeTable::Default(), money, yield);
    ASSERT_TRUE(odds);
    EXPECT_EQ(odds->tickets, 3);
    EXPECT_EQ(odds->outcomes, 188'286'560);
    EXPECT_EQ(odds->cost, 6);
    double expected = 0;
    const double amounts[] = {5000000, 100000, 10000, 200, 50, 10, 5};
    const std::vector<std::int64_t> single = OneTicketLevelOutcomes(PrizeTable::Default());
    for (std::size_t i = 0; i < 7; ++i) {
        const double perTicket = static_cast<double>(single[i]) / 188'286'560.0;
        EXPECT_DOUBLE_EQ(odds->levels[i].expectedTickets, 3 * perTicket);
        expected += 3 * perTicket * amounts[i];
    }
    ASSERT_TRUE(odds->expectedReturn);
    EXPECT_NEAR(*odds->expectedReturn, expected, 1e-9);
    EXPECT_NEAR(*odds->ExpectedLoss(), 6 - expected, 1e-9);
    // The same ticket three times wins no more outcomes than once.
    EXPECT_EQ(odds->levels[0].winningOutcomes, 28);
}

TEST(TicketOddsTest, ChancesReadAsOneInN) {
    // The ratio is total outcomes over winning ones, shown rounded: 188,286,560 / 15,748,000 ≈
    // 11.96 reads 1/12, 5 / 2 keeps its decimal as 2.5, and 188,286,560 / 28 is exactly 6,724,520.
    EXPECT_EQ(OneInText(1, 12), "约 1/12");
    EXPECT_EQ(OneInText(15'748'000, 188'286'560), "约 1/12");
    EXPECT_EQ(OneInText(2, 5), "约 1/2.5");
    EXPECT_EQ(OneInText(28, 188'286'560), "约 1/6724520");
    // Having no winning outcome, or having every outcome win, is shown in words instead of as a
    // ratio.
    EXPECT_EQ(OneInText(0, 12), "没有机会");
    EXPECT_EQ(OneInText(12, 12), "一定会中");
    // Yuan are rounded to two decimals without trailing zeros: 0.456 becomes 0.46. ChancePercent
    // shows 1/12 = 8.333…% as 8.33%.
    EXPECT_EQ(YuanText(1110), "1110");
    EXPECT_EQ(YuanText(0.456), "0.46");
    EXPECT_EQ(YuanText(2.5), "2.5");
    EXPECT_EQ(ChancePercent(1.0 / 12), "8.33%");
}

}  // namespace
}  // namespace quorvex
