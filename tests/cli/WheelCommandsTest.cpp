/*
 * Drives the command-line tool's wheel-report, smaller-wheel and check-range commands end to end
 * through the CliTest fixture, checking exit status, printed text and JSON output. Most tests
 * first run generate, and for the wheel tests also filter with --wheel 5, for issue kIssue, so
 * that the command under test finds tickets in 日志表. Ticket counts are read straight from that
 * table. One test deletes a ticket row to show that the guarantee report then finds a hole.
 * Refusals must print nothing on stdout and a message on stderr.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CliFixture.h"

namespace quorvex::testing {
namespace {

// Every command targets this issue; kIssueText is its decimal form, used in both argument lists
// and SQL.
constexpr IssueNo kIssue = 2024013;
const std::string kIssueText = std::to_string(kIssue);

class WheelCommandTest : public CliTest {
  protected:
    void SetUp() override { StoreDraws(2024001, 12); }

    // Counts only the rows of kIssue, which is how a test sees how many tickets generate, filter
    // or smaller-wheel left.
    int Tickets() const { return Count("SELECT COUNT(*) FROM 日志表 WHERE 总期数=" + kIssueText); }

    // The pick 1-12 filtered by conditions 1-12 and wheeled 保5型; returns the tickets kept.
    int Wheel() {
        EXPECT_EQ(Cli({"generate", kIssueText, "--pick", "1-12"}).status, 0);
        const CliResult filtered =
            Cli({"filter", kIssueText, "--conditions", "1-12", "--wheel", "5"});
        // EXPECT rather than ASSERT, so the count is still returned; callers assert it is above 3.
        EXPECT_EQ(filtered.status, 0) << filtered.err;
        return Tickets();
    }

    // Passing --conditions is what adds the "guarantee" object; without it the report has none, as
    // the first test checks.
    nlohmann::json Guarantee() const {
        return CliJson(
            {"wheel-report", kIssueText, "--pick", "1-12", "--conditions", "1-12"})["guarantee"];
    }
};

// Eight picked numbers give C(8,7) = 8 tickets, and 8 possible draws inside the pick, each hit
// 7-for-7 by one ticket; all draws are C(35,7) = 6724520.
TEST_F(WheelCommandTest, WheelReportCountsHowThePicksTicketsMeetEveryDraw) {
    ASSERT_EQ(Cli({"generate", kIssueText, "--pick", "1-8"}).status, 0);

    const CliResult text = Cli({"wheel-report", kIssueText, "--pick", "1-8"});
    EXPECT_EQ(text.status, 0) << text.err;
    for (const std::string line :
         {"第2024013期 8 注号码的覆盖报告\n", "开奖号码在选号之内(共 8 种)：\n",
          "  至少中7个号码：8 种(100%)\n", "任意开奖号码(35选7,共 6724520 种)：\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    // Output lines must end in a bare newline, never a carriage return.
    EXPECT_EQ(text.out.find('\r'), std::string::npos);

    const nlohmann::json report = CliJson({"wheel-report", kIssueText, "--pick", "1-8"});
    EXPECT_EQ(report["issue"], kIssue);
    EXPECT_EQ(report["tickets"], 8);
    EXPECT_EQ(report["pick"]["draws"], 8);
    EXPECT_EQ(report["pick"]["atLeast"]["7"], 8);
    EXPECT_EQ(report["all"]["draws"], 6724520);
    EXPECT_EQ(report["all"]["atLeast"]["7"], 8);
    EXPECT_EQ(report["all"]["atLeast"].size(), 5u);
    EXPECT_FALSE(report.contains("guarantee"));
}

// Twelve picked numbers give C(12,7) = 792 pick tickets; a complete 保5 wheel leaves no holes and
// keeps nothing outside the pick.
TEST_F(WheelCommandTest, WheelReportFindsTheHoleADeletedTicketLeaves) {
    ASSERT_GT(Wheel(), 3);
    const nlohmann::json whole = Guarantee();
    EXPECT_EQ(whole["N"], 5);
    EXPECT_EQ(whole["pickTickets"], 792);
    EXPECT_EQ(whole["holes"], 0);
    EXPECT_EQ(whole["keptOutside"], 0);

    // A kept ticket passed the conditions and shares fewer than five numbers with every other.
    const auto db = OpenDatabase();
    // The numbers of the lowest-ID ticket are read before it is deleted, so they can be looked for
    // among the reported holes.
    SQLite::Statement first(*db,
                            "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7 FROM 日志表 "
                            "ORDER BY ID LIMIT 1");
    ASSERT_TRUE(first.executeStep());
    std::vector<int> deleted;
    for (int c = 0; c < kTicketSize; ++c) deleted.push_back(first.getColumn(c).getInt());
    first.reset();
    db->exec("DELETE FROM 日志表 WHERE ID=(SELECT MIN(ID) FROM 日志表)");

    const nlohmann::json holed = Guarantee();
    EXPECT_GE(holed["holes"], 1);
    // firstHoles must list one entry per hole, and the deleted ticket, compared as an array of its
    // numbers, must be among them.
    EXPECT_EQ(holed["firstHoles"].size(), holed["holes"]);
    EXPECT_NE(std::find(holed["firstHoles"].begin(), holed["firstHoles"].end(), deleted),
              holed["firstHoles"].end());
    const CliResult text =
        Cli({"wheel-report", kIssueText, "--pick", "1-12", "--conditions", "1-12"});
    EXPECT_NE(text.out.find(" 注按当前的过滤条件会保留(漏洞)。"), std::string::npos) << text.out;
}

TEST_F(WheelCommandTest, SmallerWheelKeepsTheGuaranteeWithNoMoreTickets) {
    const int before = Wheel();
    ASSERT_GT(before, 3);

    const CliResult smaller = Cli(
        {"smaller-wheel", kIssueText, "--pick", "1-12", "--conditions", "1-12", "--seconds", "1"});

    EXPECT_EQ(smaller.status, 0) << smaller.err;
    const int after = Tickets();
    EXPECT_LE(after, before);
    // The expected message depends on the outcome, e.g. before 20 and after 18 gives "由 20 注减为 18
    // 注"; with no gain within 1 second it repeats the old count.
    const std::string said = after < before
                                 ? "优化缩水完成！保 5 型由 " + std::to_string(before) +
                                       " 注减为 " + std::to_string(after) + " 注。\n"
                                 : "优化缩水完成！在 1 秒内没有找到更少的号码,保 5 型仍为 " +
                                       std::to_string(before) + " 注。\n";
    EXPECT_EQ(smaller.out, said);
    // Shrinking must never open a hole in the 保5 guarantee.
    EXPECT_EQ(Guarantee()["holes"], 0);
}

TEST_F(WheelCommandTest, CheckRangePrintsALinePerDraw) {
    ASSERT_EQ(Cli({"generate", kIssueText, "--pick", "1-8"}).status, 0);

    // FIRST-LAST is inclusive: three issues each get a line, plus a total.
    const CliResult checked = Cli({"check-range", kIssueText, "2024001-2024003"});

    EXPECT_EQ(checked.status, 0) << checked.err;
    for (const std::string line :
         {"\n第2024001期：最好成绩中", "\n第2024002期：最好成绩中", "\n第2024003期：最好成绩中",
          "\n合计：", "\n多期核对完成！共核对 3 期,合计："})
        EXPECT_NE(checked.out.find(line), std::string::npos) << line << checked.out;
    EXPECT_EQ(checked.out.find("第2024004期"), std::string::npos) << checked.out;

    // Two separate arguments FIRST LAST are accepted as well.
    const CliResult two = Cli({"check-range", kIssueText, "2024002", "2024003"});
    EXPECT_NE(two.out.find("多期核对完成！共核对 2 期"), std::string::npos) << two.out;
}

TEST_F(WheelCommandTest, BadArgumentsAndMissingTicketsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    };
    // Status 2 marks bad arguments; status 1 marks a valid request with no tickets, since this
    // test never runs generate.
    const Case cases[] = {
        {{"wheel-report", kIssueText}, 2, "--pick is required"},
        {{"smaller-wheel", kIssueText, "--pick", "1-8", "--seconds", "0"}, 2, "--seconds"},
        {{"check-range", kIssueText, "2024003-2024001"},
         2,
         "the first issue 2024003 comes after the last 2024001"},
        {{"check-range", kIssueText, "0", "2024001"}, 2, "range: “0”不在1到2147483646之间"},
        {{"check-range", kIssueText, "2024001"}, 2, "FIRST-LAST or FIRST LAST"},
        {{"wheel-report", kIssueText, "--pick", "1-8"},
         1,
         "第2024013期没有号码,无法生成覆盖报告！"},
        {{"smaller-wheel", kIssueText, "--pick", "1-8"},
         1,
         "现在还没有号码可供优化缩水！(请先用 generate 生成号码,再用 filter 过滤缩水.)"},
    };
    for (const Case& c : cases) {
        const CliResult result = Cli(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.said;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace quorvex::testing
