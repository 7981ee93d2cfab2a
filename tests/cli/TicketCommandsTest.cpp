/*
 * Runs the ticket commands (generate, filter, tickets, pick-best, export-tickets, check and
 * delete-tickets) as separate processes on an issue that follows twelve stored draws, and checks
 * the rows they leave in 日志表. Tickets counts those rows under an optional SQL condition, and Texts
 * pulls the message texts out of a JSON report. The main run follows the order the steps need:
 * generate, then filter, pick-best and export, and finally check once the draw is stored. Other
 * tests cover steps with nothing to work on, deleting every issue's tickets and stopping generate
 * with Ctrl-C.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/ZipTestFiles.h"
#include "CliFixture.h"

namespace quorvex::testing {
namespace {

using namespace std::chrono_literals;

constexpr IssueNo kIssue = 2024013;

class TicketTest : public CliTest {
  protected:
    void SetUp() override { StoreDraws(2024001, 12); }

    // where goes into the SQL unchanged; the default 1 counts every row.
    int Tickets(const std::string& where = "1") const {
        return Count("SELECT COUNT(*) FROM 日志表 WHERE " + where);
    }

    static std::vector<std::string> Texts(const nlohmann::json& report) {
        std::vector<std::string> texts;
        for (const nlohmann::json& line : report["messages"]) texts.push_back(line["text"]);
        return texts;
    }
};

TEST_F(TicketTest, GenerateWritesThePicksTicketsAndAsksBeforeTouchingEarlierOnes) {
    const CliResult generated =
        Cli({"generate", std::to_string(kIssue), "--pick", "1-8", "--bankers", "20,21"});
    EXPECT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.out, "初始化选号完成!共 56 注！\n");
    // Bankers 20 and 21 fill two places, leaving C(8,5) = 56 tickets drawn from 1..8; sorted, the
    // bankers sit in 号码6 and 号码7.
    EXPECT_EQ(Tickets("号码1<20 AND 号码6=20 AND 号码7=21"), 56);

    // Without --replace or --keep the question stays unanswered and nothing is written.
    const CliResult asked = Cli({"generate", std::to_string(kIssue), "--pick", "1-9"});
    // The issue already has tickets, so without --replace or --keep the step exits 1 and writes
    // nothing.
    EXPECT_EQ(asked.status, 1);
    EXPECT_NE(
        asked.err.find("--replace deletes them, --keep keeps them: 该期数已有记录存在日志表中!"),
        std::string::npos)
        << asked.err;
    EXPECT_EQ(asked.out, "");
    EXPECT_EQ(Tickets(), 56);

    // --keep adds C(9,7) = 36 tickets to the 56, making 92.
    EXPECT_EQ(Texts(CliJson({"generate", std::to_string(kIssue), "--pick", "1-9", "--keep"})),
              std::vector<std::string>{"初始化选号完成!共 92 注！"});
    const nlohmann::json replaced =
        CliJson({"generate", std::to_string(kIssue), "--pick", "1-9", "--replace"});
    EXPECT_EQ(replaced["command"], "generate");
    EXPECT_EQ(replaced["outcome"], "done");
    // --replace removes the earlier 92, leaving only the new 36.
    EXPECT_EQ(Tickets(), 36);
}

TEST_F(TicketTest, APickRunGoesFromGenerationToExportedTicketsAndADrawCheck) {
    ASSERT_EQ(Cli({"generate", std::to_string(kIssue), "--pick", "1-12"}).status, 0);

    const nlohmann::json filtered =
        CliJson({"filter", std::to_string(kIssue), "--conditions", "1-12", "--wheel", "5"});
    EXPECT_EQ(filtered["outcome"], "done");
    const std::vector<std::string> lines = Texts(filtered);
    ASSERT_GE(lines.size(), 3u);
    // The first message is the sum condition's result and the last is the wheel's; the count
    // quoted in the last must match the rows left.
    EXPECT_TRUE(lines.front().starts_with("和值范围：过滤完成，过滤后余 ")) << lines.front();
    EXPECT_TRUE(lines.back().starts_with("保 5 型缩水完成！缩水后余： ")) << lines.back();
    const int kept = Tickets();
    EXPECT_EQ(lines.back(), "保 5 型缩水完成！缩水后余： " + std::to_string(kept) + " 注。");
    // More than 3 tickets must remain, so that pick-best 3 actually cuts some.
    ASSERT_GT(kept, 3);

    const nlohmann::json listed = CliJson({"tickets", std::to_string(kIssue)});
    EXPECT_EQ(listed["columns"][0], "序号");
    EXPECT_EQ(listed["tickets"].size(), static_cast<std::size_t>(kept));
    // Column 1 of each ticket row holds the issue.
    EXPECT_EQ(listed["tickets"][0][1], kIssue);

    const CliResult best = Cli({"pick-best", std::to_string(kIssue), "3"});
    EXPECT_EQ(best.status, 0) << best.err;
    EXPECT_EQ(best.out, "一共为您精心挑选了 3 注号码！\n");
    // pick-best leaves only the 3 chosen tickets.
    EXPECT_EQ(Tickets(), 3);

    const std::filesystem::path workbook = folder() / "tickets.xlsx";
    const CliResult exported = Cli({"export-tickets", workbook.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "已导出到“" + workbook.string() + "”\n");
    const std::optional<std::string> sheet =
        ZipArchive(workbook).Member("xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheet);
    // The three tickets reach row 3 and go no further.
    EXPECT_NE(sheet->find("<row r=\"3\""), std::string::npos);
    EXPECT_EQ(sheet->find("<row r=\"4\""), std::string::npos);

    // check needs the issue's draw to be stored; after it runs, no ticket has 基本号中 left null.
    StoreDraw(kIssue, {1, 2, 3, 4, 5, 6, 7, 8});
    const CliResult checked = Cli({"check", std::to_string(kIssue)});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_TRUE(checked.out.starts_with("开奖核对完成！")) << checked.out;
    EXPECT_EQ(Tickets("基本号中 IS NULL"), 0);

    EXPECT_EQ(Cli({"delete-tickets", std::to_string(kIssue)}).out, "删除记录完成！\n");
    EXPECT_EQ(Tickets(), 0);
}

TEST_F(TicketTest, AStepWithNothingToWorkOnFailsWithItsMessage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const Case cases[] = {
        // The window's texts point at its buttons; here they name the commands.
        {{"filter", std::to_string(kIssue), "--wheel", "6"},
         "无号码要过滤缩水！请先用 generate 生成号码！"},
        {{"pick-best", std::to_string(kIssue), "5"},
         "现在还没有号码可供挑选！(请先用 generate 生成号码,再用 filter 过滤缩水.)"},
        {{"check", std::to_string(kIssue)},
         "第" + std::to_string(kIssue) + "期的日志记录或历史记录不完整！ 无法核对哦^_^！！"},
    };
    for (const Case& c : cases) {
        const CliResult result = Cli(c.arguments);
        EXPECT_EQ(result.status, 1) << c.said;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "quorvex-cli: " + c.said + "\n");
    }

    // The first case is rerun with --json: the report on stdout says failed, and the message still
    // goes to stderr.
    std::vector<std::string> json = cases[0].arguments;
    json.push_back("--json");
    const CliResult failed = Cli(json);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(nlohmann::json::parse(failed.out)["outcome"], "failed");
    EXPECT_EQ(failed.err, "quorvex-cli: " + cases[0].said + "\n");
}

TEST_F(TicketTest, DeleteTicketsWithoutAnIssueDeletesEveryIssuesTickets) {
    ASSERT_EQ(Cli({"generate", std::to_string(kIssue), "--pick", "1-8"}).status, 0);
    ASSERT_EQ(Cli({"generate", std::to_string(kIssue + 1), "--pick", "1-8"}).status, 0);

    // Without an issue, the tickets of both issues are deleted.
    const CliResult deleted = Cli({"delete-tickets"});

    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(deleted.out, "删除记录完成！\n");
    EXPECT_EQ(Tickets(), 0);
}

TEST_F(TicketTest, CtrlCStopsAStepAsTheStopButtonDoes) {
    RunningCli generate(
        {"--data-dir", folder().string(), "generate", std::to_string(kIssue), "--pick", "1-26"});
    // The rollback journal appears with the step's first write, after the stop is listened for.
    std::filesystem::path journal = paths().database;
    journal += "-journal";
    // Polls up to 30000 times at 1 ms, until the first write creates the journal.
    for (int waited = 0; waited < 30'000 && !std::filesystem::exists(journal); ++waited)
        std::this_thread::sleep_for(1ms);
    generate.Signal(SIGINT);

    const CliResult stopped = generate.Finish();

    EXPECT_EQ(stopped.status, 130);
    EXPECT_EQ(stopped.out, "");
    const int written = Tickets();
    // The pick 1-26 would give C(26,7) = 657800 tickets, so fewer shows the stop cut the step
    // short.
    EXPECT_LT(written, 657800);
    // The message quotes the number of tickets actually left, read back after the stop.
    EXPECT_EQ(stopped.err, "quorvex-cli: 已停止：初始化选号未完成,该期余 " +
                               std::to_string(written) + " 注！\n");
}

}  // namespace
}  // namespace quorvex::testing
