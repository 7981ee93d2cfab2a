/*
 * Runs the explain command for one issue whose tickets come from the pick 1-12, the sum condition
 * set to 40..70 and a 保5型 wheel, and checks its JSON and its text. SetUp builds that state with
 * generate, condition and filter, in that order, because explain reports against the tickets,
 * conditions and wheel already applied. Explain puts the ticket's numbers after the issue and then
 * repeats the same pick and condition ranges. The tests cover a ticket dropped by a condition, one
 * kept by the wheel, one dropped by it, malformed numbers and the plain-text wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliFixture.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2024013;
const std::string kIssueText = std::to_string(kIssue);

class ExplainCommandTest : public CliTest {
  protected:
    // Twelve draws before the issue; the pick 1-12 filtered with the sum at 40..70 and
    // wheeled 保5型.
    void SetUp() override {
        StoreDraws(2024001, 12);
        // The pick 1-12 gives C(12,7) = 792 tickets for the issue.
        ASSERT_EQ(Cli({"generate", kIssueText, "--pick", "1-12"}).status, 0);
        // Condition 1 is the sum range, and its bounds become 40 and 70, as the allowed text
        // 40≤值≤70 later shows.
        ASSERT_EQ(Cli({"condition", "set", "1", "40", "70"}).status, 0);
        const CliResult filtered =
            Cli({"filter", kIssueText, "--conditions", "1-12", "--wheel", "5"});
        ASSERT_EQ(filtered.status, 0) << filtered.err;
    }

    nlohmann::json Explain(const std::vector<int>& ticket) const {
        std::vector<std::string> arguments{"explain", kIssueText};
        for (int x : ticket) arguments.push_back(std::to_string(x));
        for (const std::string option : {"--pick", "1-12", "--conditions", "1-12"})
            arguments.push_back(option);
        return CliJson(arguments);
    }
};

TEST_F(ExplainCommandTest, JsonNamesEveryConditionAndThePassThatDropsTheTicket) {
    // 06..12 sums 63 and is kept by the sum; 01 02 03 04 05 06 07 sums 28.
    const nlohmann::json dropped = Explain({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(dropped["issue"], kIssue);
    EXPECT_EQ(dropped["ticket"], (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // All fifteen conditions are reported, though only 1-12 are ticked; each must carry all five
    // keys and be ticked exactly when n is 12 or less.
    ASSERT_EQ(dropped["conditions"].size(), 15u);
    for (int n = 1; n <= 15; ++n) {
        const nlohmann::json& c = dropped["conditions"][n - 1];
        EXPECT_EQ(c["n"], n);
        for (const char* key : {"name", "value", "allowed", "ticked", "passes"})
            EXPECT_TRUE(c.contains(key)) << key;
        EXPECT_EQ(c["ticked"], n <= 12);
    }
    EXPECT_EQ(dropped["conditions"][0]["name"], "和值范围");
    EXPECT_EQ(dropped["conditions"][0]["value"], 28);
    EXPECT_EQ(dropped["conditions"][0]["allowed"], "40≤值≤70");
    EXPECT_EQ(dropped["conditions"][0]["passes"], false);
    // droppedBy is the number of the first failing condition: 1+2+...+7 = 28 is below 40, so it is
    // condition 1.
    EXPECT_EQ(dropped["droppedBy"], 1);
    // A ticket dropped by a condition never reaches the wheel, so it has no log entry.
    EXPECT_TRUE(dropped["log"].empty());
    EXPECT_TRUE(dropped["pick"]["inPick"]);
    ASSERT_FALSE(dropped["nearest"].is_null());
    EXPECT_GE(dropped["nearest"]["changed"], 1);
    EXPECT_FALSE(dropped["nearest"]["first"].empty());
}

// 01 02 03 04 07 11 12 is the first ticket the sum keeps, so the wheel keeps it; 01 02 03 04
// 08 10 12 (sum 40 too) shares 01 02 03 04 12 with it and is dropped.
TEST_F(ExplainCommandTest, JsonTellsTheWheelsVerdict) {
    // 1+2+3+4+7+11+12 = 40 sits exactly on the lower bound, so every condition passes and
    // droppedBy is null.
    const nlohmann::json kept = Explain({1, 2, 3, 4, 7, 11, 12});
    EXPECT_TRUE(kept["droppedBy"].is_null());
    ASSERT_FALSE(kept["wheel"].is_null());
    EXPECT_EQ(kept["wheel"]["N"], 5);
    EXPECT_EQ(kept["wheel"]["kept"], true);
    ASSERT_EQ(kept["log"].size(), 1u);
    EXPECT_EQ(kept["log"][0]["wheelMark"], 5);
    EXPECT_EQ(kept["log"][0]["serial"], 1);

    // This ticket also sums to 40, so no condition drops it; it shares five numbers with the kept
    // ticket, and under 保5 that is enough for the wheel to drop it.
    const nlohmann::json dropped = Explain({1, 2, 3, 4, 8, 10, 12});
    EXPECT_TRUE(dropped["droppedBy"].is_null());
    EXPECT_EQ(dropped["wheel"]["kept"], false);
    EXPECT_TRUE(dropped["log"].empty());
    ASSERT_FALSE(dropped["wheel"]["firstSharing"].empty());
    EXPECT_EQ(dropped["wheel"]["firstSharing"][0], (std::vector<int>{1, 2, 3, 4, 7, 11, 12}));
    EXPECT_GE(dropped["wheel"]["sharing"], 1);
}

TEST_F(ExplainCommandTest, BadNumbersAreRefusedWithAMessage) {
    const struct {
        std::vector<std::string> numbers;
        std::string said;
    } cases[] = {
        {{"1", "2", "3", "4", "5", "6"}, "一注号码要有7个号码,现在有 6 个！"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "现在有 8 个"},
        {{"1", "2", "3", "4", "5", "6", "6"}, "号码 06 重复了"},
        {{"0", "2", "3", "4", "5", "6", "7"}, "号码“0”超出范围"},
        {{"36", "2", "3", "4", "5", "6", "7"}, "号码“36”超出范围"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"explain", kIssueText};
        arguments.insert(arguments.end(), c.numbers.begin(), c.numbers.end());
        const CliResult result = Cli(arguments);
        // Status 2 with empty stdout marks a refused argument. The message is only searched for,
        // so the eight-number case checks just its count.
        EXPECT_EQ(result.status, 2) << c.said;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
}

// One argument as a player pastes it; the text names the condition in Chinese.
TEST_F(ExplainCommandTest, TextNamesTheDroppingCondition) {
    // The seven numbers arrive as one space-separated argument.
    const CliResult result = Cli(
        {"explain", kIssueText, "01 02 03 04 05 06 07", "--pick", "1-12", "--conditions", "1-12"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(
        result.out.find("这注号码被第1个条件“和值范围”删除：它的值 28 不在允许的 40≤值≤70 之内。"),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("换出"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::testing
