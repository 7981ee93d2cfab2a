/*
 * Runs the condition, zone, analyse and backtest commands of quorvex-cli against stored draws and
 * checks their JSON and text output. Most tests read the state back through the CLI after changing
 * it, so what a command prints is compared with what it stored. One test adds a trigger directly
 * to the database to make a zone recount fail partway through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliFixture.h"
#include "filters/ConditionScheme.h"

namespace quorvex::testing {
namespace {

using ConditionTest = CliTest;

// n counts from 1, as on the command line, while the JSON array is indexed from 0.
std::string Setting(const nlohmann::json& conditions, int n) {
    return conditions["conditions"][n - 1]["setting"];
}

TEST_F(ConditionTest, ConditionsListTheFifteenWithTheirSettings) {
    const nlohmann::json listed = CliJson({"conditions"});
    ASSERT_EQ(listed["conditions"].size(), 15u);
    EXPECT_EQ(listed["conditions"][0]["name"], "和值范围");
    EXPECT_EQ(listed["conditions"][0]["domain"], nlohmann::json({28, 224}));
    // Condition 1's default setting covers its whole domain: 28 is 1+2+...+7 and 224 is
    // 29+30+...+35.
    EXPECT_EQ(Setting(listed, 1), "28≤值≤224");
    EXPECT_EQ(Setting(listed, 15), "0≤值≤7");

    const CliResult text = Cli({"conditions"});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("  1  和值范围"), std::string::npos) << text.out;
    // Fifteen condition lines plus one other line give 16 newlines.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 16);
}

TEST_F(ConditionTest, SetAndAddChangeTheSettingAsTheEditorsButtonsDo) {
    struct Step {
        std::vector<std::string> arguments;
        int status;
        std::string said;     // the message: on standard output when done, else on error
        std::string setting;  // condition 1's setting afterwards
    };
    // The last two steps are refused with status 1 and leave the setting as it was: 300 to 400
    // lies outside the 28 to 224 domain, and 180 to 100 has its bounds reversed.
    const Step steps[] = {
        {{"set", "1", "100", "180"}, 0, "修改条件完成！", "100≤值≤180"},
        {{"add", "1", "200", "210"}, 0, "增加条件完成！", "100≤值≤180 或 200≤值≤210"},
        {{"set", "1", "300", "400"},
         1,
         "修改条件失败！请检查所设置的条件是否有冲突或在范围内！",
         "100≤值≤180 或 200≤值≤210"},
        {{"set", "1", "180", "100"},
         1,
         "修改条件失败！请检查所设置的条件是否有冲突或在范围内！",
         "100≤值≤180 或 200≤值≤210"},
    };
    for (const Step& step : steps) {
        std::vector<std::string> arguments{"condition"};
        arguments.insert(arguments.end(), step.arguments.begin(), step.arguments.end());
        const CliResult result = Cli(arguments);
        EXPECT_EQ(result.status, step.status) << step.said;
        if (step.status == 0)
            EXPECT_EQ(result.out, step.said + "\n和值：" + step.setting + "\n");
        else
            EXPECT_EQ(result.err, "quorvex-cli: " + step.said + "\n");
        EXPECT_EQ(Setting(CliJson({"conditions"}), 1), step.setting);
    }
}

TEST_F(ConditionTest, ZoneSetMovesNumbersAndCountsTheHistoryAgain) {
    // Seven main numbers, then the special number 9 last.
    StoreDraw(2024001, {5, 6, 7, 8, 20, 21, 22, 9});

    // The words 5 and 6-8 join into one list.
    nlohmann::json zones = CliJson({"zone", "set", "II", "5", "6-8"});
    EXPECT_EQ(zones["custom_zones"]["II"], std::vector<int>({5, 6, 7, 8}));
    // A number joins the zone it is given to, leaving its old one.
    zones = CliJson({"zone", "set", "I", "8,9"});
    EXPECT_EQ(zones["custom_zones"]["I"], std::vector<int>({8, 9}));
    EXPECT_EQ(zones["custom_zones"]["II"], std::vector<int>({5, 6, 7}));
    EXPECT_EQ(CliJson({"zones"}), zones);

    // The history's columns follow, the special number counted as the recount counts it.
    const nlohmann::json draw = CliJson({"history"})["draws"][0];
    // Zone I {8,9} holds the main 8 and the special 9, giving 2; zone II {5,6,7} holds three; zone
    // III is empty, giving 0.
    EXPECT_EQ(draw["自定义区间I"], 2);
    EXPECT_EQ(draw["自定义区间II"], 3);
    EXPECT_EQ(draw["自定义区间III"], 0);

    // Giving no numbers empties the zone.
    EXPECT_EQ(CliJson({"zone", "set", "I"})["custom_zones"]["I"], nlohmann::json::array());
    const CliResult text = Cli({"zones"});
    EXPECT_EQ(text.out, "自定义区间I：\n自定义区间II：05 06 07\n自定义区间III：\n");
}

// The zones and the history's columns counted from them are one change: a failure in the
// recount, as a kill there, leaves both as they were.
TEST_F(ConditionTest, ZoneSetThatFailsInTheRecountLeavesZonesAndColumnsAsTheyWere) {
    StoreDraw(2024001, {1, 2, 3, 4, 5, 6, 7, 8});
    StoreDraw(2024002, {9, 10, 11, 12, 13, 14, 15, 16});
    ASSERT_EQ(Cli({"zone", "set", "I", "1-3"}).status, 0);
    // The trigger aborts only the update of the second draw's row, so the recount fails after the
    // first row may already have changed, and that change must be undone too.
    OpenDatabase()->exec(
        "CREATE TRIGGER refuse BEFORE UPDATE OF 自定义区间I ON 历史记录 WHEN NEW.总期数=2024002 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    const CliResult failed = Cli({"zone", "set", "I", "1-12"});

    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_TRUE(
        failed.err.starts_with("quorvex-cli: 历史记录的自定义区间列未能重新统计,"
                               "自定义区间和历史记录均未作更改："))
        << failed.err;
    // The zones and both rows keep what the earlier set 1-3 gave: the first draw has 1, 2 and 3 in
    // zone I, the second draw has none.
    EXPECT_EQ(CliJson({"zones"})["custom_zones"]["I"], std::vector<int>({1, 2, 3}));
    EXPECT_EQ(Count("SELECT 自定义区间I FROM 历史记录 WHERE 总期数=2024001"), 3);
    EXPECT_EQ(Count("SELECT 自定义区间I FROM 历史记录 WHERE 总期数=2024002"), 0);
}

TEST_F(ConditionTest, AnalyseRatesTheNumbersForTheComingIssue) {
    StoreDraws(2024001, 12);

    const nlohmann::json analysed = CliJson({"analyse"});

    // The coming issue is the one after the last stored, 2024012.
    EXPECT_EQ(analysed["issue"], 2024013);
    ASSERT_EQ(analysed["numbers"].size(), 35u);
    int flagged = 0;
    int tenIssueCount = 0;
    for (const nlohmann::json& number : analysed["numbers"]) {
        flagged += number["low_chance"].get<bool>() ? 1 : 0;
        tenIssueCount += number["最近十期开出次数"].get<int>();
    }
    EXPECT_GE(flagged, 1);
    EXPECT_LE(flagged, 6);
    EXPECT_EQ(tenIssueCount, 70);  // seven numbers of each of the last ten draws
    // With an issue given, that issue is the one analysed.
    EXPECT_EQ(CliJson({"analyse", "2024005"})["issue"], 2024005);
}

TEST_F(ConditionTest, AnalyseWithoutDrawsSaysThereIsNothingToRate) {
    const CliResult result = Cli({"analyse"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quorvex-cli: 还没有开奖记录,无法分析各号码的开出机率！\n");
}

TEST_F(ConditionTest, BacktestTellsWhichDrawsTheSettingsWouldHaveThrownAway) {
    SetUpFolder();
    StoreDraw(2024001, {1, 2, 3, 4, 5, 6, 7, 8});
    StoreDraw(2024002, {3, 11, 17, 22, 28, 31, 35, 9});  // 和值 147
    StoreDraw(2024003, {1, 2, 3, 4, 5, 6, 8, 9});        // 和值 29
    // A sum of 100 to 140 rejects both later draws, at 147 and 29.
    ASSERT_EQ(Cli({"condition", "set", "1", "100", "140"}).status, 0);

    const nlohmann::json all = CliJson({"backtest"});
    EXPECT_EQ(all["draws"], 2);  // the first has no draw before it
    EXPECT_EQ(all["conditions"][0]["passed"], 0);
    // Every tested draw fails condition 1, so none passes all ticked conditions.
    EXPECT_EQ(all["passedAllTicked"], 0);
    ASSERT_EQ(all["failing"].size(), 2u);
    // Issue 2024003 is listed first in failing, and it fails condition 1 only.
    EXPECT_EQ(all["failing"][0]["issue"], 2024003);
    EXPECT_EQ(all["failing"][0]["failed"], nlohmann::json({1}));

    // Unticked, the sum no longer throws a draw away.
    const nlohmann::json without = CliJson({"backtest", "--conditions", "2-12", "--draws", "1"});
    EXPECT_EQ(without["draws"], 1);
    EXPECT_EQ(without["passedAllTicked"], 1);
    EXPECT_EQ(without["conditions"][0]["ticked"], false);

    // Condition numbers stop at 15, so 16 is a bad argument.
    EXPECT_EQ(Cli({"backtest", "--conditions", "16"}).status, 2);

    // Without --conditions the ticks the window kept count, as when the window starts.
    {
        const std::unique_ptr<SQLite::Database> db = OpenDatabase();
        ConditionScheme kept;
        // Ticks every condition but the first and saves that as the window's session state.
        kept.ticked.fill(true);
        kept.ticked[0] = false;  // 和值范围
        SaveSessionState(*db, kept);
    }
    const nlohmann::json windows = CliJson({"backtest"});
    EXPECT_EQ(windows["conditions"][0]["ticked"], false);
    EXPECT_EQ(windows["conditions"][1]["ticked"], true);
    EXPECT_EQ(windows["conditions"][12]["ticked"], false);  // zone I has no members
    // With condition 1 unticked, both tested draws pass the remaining ticked conditions.
    EXPECT_EQ(windows["passedAllTicked"], 2);
}

}  // namespace
}  // namespace quorvex::testing
