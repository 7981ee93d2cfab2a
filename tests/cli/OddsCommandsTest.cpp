/*
 * Tests the odds command and the edge section of backtest. odds reports, for one issue's tickets,
 * the chance of each prize level, the cost and, once prize amounts are set, the expected return.
 * The edge section compares how often a condition passed the real draws with the share of tickets
 * it keeps. OddsCommandTest stores twelve draws and creates tickets with generate. EdgeTest stores
 * 21 draws of its own, sets condition 1 to 28..125 and then runs backtest with --draws 20.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CliFixture.h"
#include "filters/ConditionScheme.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2024013;
const std::string kIssueText = std::to_string(kIssue);

class OddsCommandTest : public CliTest {
  protected:
    void SetUp() override { StoreDraws(2024001, 12); }
};

TEST_F(OddsCommandTest, TheEightTicketsOfEightNumbersWithTheirChancesCostAndReturn) {
    // The pick 1-8 gives C(8,7) = 8 tickets.
    ASSERT_EQ(Cli({"generate", kIssueText, "--pick", "1-8"}).status, 0);

    const nlohmann::json odds = CliJson({"odds", kIssueText});
    EXPECT_EQ(odds["issue"], kIssue);
    EXPECT_EQ(odds["tickets"], 8);
    // C(35,7) = 6724520 sets of seven numbers, times 28 special numbers, gives 188286560 outcomes.
    EXPECT_EQ(odds["outcomes"], 188286560);
    ASSERT_EQ(odds["levels"].size(), 7u);
    EXPECT_EQ(odds["levels"][0]["name"], "一等奖");
    // Each ticket is the draw with any of the 28 special numbers.
    EXPECT_EQ(odds["levels"][0]["winningOutcomes"], 8 * 28);
    EXPECT_DOUBLE_EQ(odds["levels"][0]["expectedTickets"].get<double>(), 8 * 28 / 188286560.0);
    // The cost is 8 tickets at 2 each.
    EXPECT_EQ(odds["cost"], 16);
    // The amounts are not set: nothing is guessed.
    EXPECT_TRUE(odds["expectedReturn"].is_null());
    EXPECT_TRUE(odds["levels"][6]["amount"].is_null());
    // Break-even is the cost divided by the chance: 16 / (224 / 188286560) = 13449040.
    EXPECT_NEAR(odds["levels"][0]["breakEven"].get<double>(), 16 / (8 * 28 / 188286560.0), 1e-3);

    const CliResult text = Cli({"odds", kIssueText});
    EXPECT_EQ(text.status, 0) << text.err;
    for (const std::string line : {"第2024013期 8 注号码,花费 16 元(每注 2 元)。\n",
                                   "至少中一个奖的机会：约 1/", "平均回报：未知"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    EXPECT_EQ(text.out.find('\r'), std::string::npos);
}

TEST_F(OddsCommandTest, TheAmountsOfTheSettingsGiveTheReturn) {
    ASSERT_EQ(Cli({"generate", kIssueText, "--pick", "1-8"}).status, 0);
    // The appended settings set the price to 3 and give an amount to all seven levels; 奖池 marks an
    // amount as a pool.
    std::ofstream(folder() / kSettingsFileName, std::ios::app)
        << "TicketPrice=3\nPrizeAmounts=一等奖:奖池 1000000,二等奖:奖池 50000,三等奖:5000,"
           "四等奖:300,五等奖:50,六等奖:10,七等奖:5\n";
    const nlohmann::json odds = CliJson({"odds", kIssueText});
    // The cost is now 8 tickets at 3 each.
    EXPECT_EQ(odds["cost"], 24);
    ASSERT_TRUE(odds["expectedReturn"].is_number());
    double expected = 0;
    // expectedReturn must equal, over all levels, the sum of expected tickets times amount.
    for (const auto& level : odds["levels"])
        expected += level["expectedTickets"].get<double>() * level["amount"].get<double>();
    EXPECT_NEAR(odds["expectedReturn"].get<double>(), expected, 1e-9);
    EXPECT_NEAR(odds["expectedLoss"].get<double>(), 24 - expected, 1e-9);
    EXPECT_TRUE(odds["levels"][0]["pool"].get<bool>());
}

TEST_F(OddsCommandTest, AnIssueWithoutTicketsIsNamed) {
    const CliResult result = Cli({"odds", kIssueText});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("第2024013期没有号码,无法计算中奖机会！"), std::string::npos)
        << result.err;
    // Without an issue the command is refused as bad usage, with status 2.
    EXPECT_EQ(Cli({"odds"}).status, 2);
}

// Draws whose sums lie below the middle of 28..224 or above it, and the sum condition keeping
// the tickets below: about half of all tickets.
class EdgeTest : public CliTest {
  protected:
    // A low draw sums to 1+2+3+4+5+6+(8+i) = 29+i, so 29..49; a high draw sums to (10+i)+29+...+34
    // = 199+i. Only low draws fall within 28..125.
    void StoreDraws(bool alternate) {
        SetUpFolder();
        for (int i = 0; i < 21; ++i) {
            const bool high = alternate && i % 2 == 1;
            StoreDraw(2024001 + i, high ? DrawNumbers{10 + i, 29, 30, 31, 32, 33, 34, 1}
                                        : DrawNumbers{1, 2, 3, 4, 5, 6, 8 + i, 35});
        }
        ASSERT_EQ(Cli({"condition", "set", "1", "28", "125"}).status, 0);
    }
};

TEST_F(EdgeTest, ConditionsThatPassEveryDrawBeatChanceOnThisSmallSample) {
    StoreDraws(false);
    const nlohmann::json result = CliJson({"backtest", "--conditions", "1", "--draws", "20"});
    const nlohmann::json& edge = result["edge"];
    // With no saved pick, every 7-of-35 ticket counts, C(35,7).
    EXPECT_EQ(edge["pickTickets"], 6724520);
    EXPECT_NEAR(edge["keptShare"].get<double>(), 0.49, 0.01);
    // Every draw is low, so the condition passes each of them.
    EXPECT_EQ(edge["passedShare"], 1.0);
    EXPECT_GT(edge["low"].get<double>(), 0.8);
    const std::string verdict = edge["verdict"];
    EXPECT_NE(verdict.find("比随机选出同样多的号码好"), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("20 期只是很小的样本"), std::string::npos) << verdict;

    const CliResult text = Cli({"backtest", "--conditions", "1", "--draws", "20"});
    EXPECT_NE(text.out.find(verdict), std::string::npos) << text.out;
}

TEST_F(EdgeTest, ConditionsThatPassDrawsAtTheRateOfChanceDoNoBetterThanRandomTickets) {
    StoreDraws(true);
    const nlohmann::json edge = CliJson({"backtest", "--conditions", "1", "--draws", "20"})["edge"];
    // alternate makes every odd i high, so half of the 20 backtested draws pass.
    EXPECT_EQ(edge["passedShare"], 0.5);
    const std::string verdict = edge["verdict"];
    EXPECT_NE(verdict.find("并不比随机选出同样多的号码更好"), std::string::npos) << verdict;
    EXPECT_EQ(verdict.find("样本"), std::string::npos) << verdict;
}

TEST_F(EdgeTest, TheKeptShareIsOfThePickTheWindowKept) {
    StoreDraws(false);
    {
        const std::unique_ptr<SQLite::Database> db = OpenDatabase();
        ConditionScheme kept;
        kept.picked = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // Saves 1..10 as the window's pick, which backtest then uses.
        SaveSessionState(*db, kept);
    }
    const nlohmann::json edge = CliJson({"backtest", "--conditions", "1", "--draws", "20"})["edge"];
    // C(10,7) = 120.
    EXPECT_EQ(edge["pickTickets"], 120);
    EXPECT_EQ(edge["keptTickets"], 120);  // no ticket of 1..10 sums to more than 49
    EXPECT_NE(edge["verdict"].get<std::string>().find("并不比随机"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::testing
