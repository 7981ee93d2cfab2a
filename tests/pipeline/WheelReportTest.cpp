#include "pipeline/wheel/WheelReport.h"

#include <gtest/gtest.h>

#include <bit>
#include <numeric>
#include <random>

#include "PipelineFixture.h"
#include "WheelTickets.h"
#include "filters/ConditionCatalogue.h"
#include "filters/FilterRun.h"
#include "pipeline/DamagedTickets.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/wheel/WheelReduce.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2006042;

PickMasks MasksOfNumbers(const std::vector<int>& numbers, const std::vector<int>& bankers = {}) {
    PickMasks pick;
    for (int n : numbers) pick.numbers |= std::uint64_t{1} << n;
    for (int n : bankers) pick.bankers |= std::uint64_t{1} << n;
    pick.numbers |= pick.bankers;
    return pick;
}

// Draws sharing at least k numbers with one ticket: sum over j >= k of C(7, j) C(28, 7 - j).
TEST(BestMatchesTest, OneTicketAgainstThePickAndAgainstAllDrawsCountsAsByHand) {
    NoYield yield;
    // Out of 01..08 the draw 01..07 matches all seven, the seven others (each with 08) six.
    const auto matches =
        CountBestMatches({{1, 2, 3, 4, 5, 6, 7}}, MasksOfNumbers(Range(1, 8)), yield);
    ASSERT_TRUE(matches);
    EXPECT_EQ(matches->pickDraws.draws, 8);
    const std::array<std::int64_t, 8> pick{0, 0, 0, 8, 8, 8, 8, 1};
    const std::array<std::int64_t, 8> all{0, 0, 0, 839420, 122795, 8135, 197, 1};
    for (int k = 3; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(matches->pickDraws.atLeast[k], pick[k]);
        EXPECT_EQ(matches->allDraws.atLeast[k], all[k]);
    }
    EXPECT_EQ(matches->allDraws.draws, 6724520);
}

TEST(BestMatchesTest, BankersLimitThePicksDrawsToThoseHoldingThem) {
    NoYield yield;
    // Out of 01..09 with banker 09 the draws are 09 and six of 01..08: C(8, 6) = 28. The
    // ticket 01..07 meets six of them when 08 is one of the two left out (seven draws), five
    // otherwise.
    const auto matches =
        CountBestMatches({{1, 2, 3, 4, 5, 6, 7}}, MasksOfNumbers(Range(1, 8), {9}), yield);
    ASSERT_TRUE(matches);
    EXPECT_EQ(matches->pickDraws.draws, 28);
    EXPECT_EQ(matches->pickDraws.atLeast[7], 0);
    EXPECT_EQ(matches->pickDraws.atLeast[6], 7);
    EXPECT_EQ(matches->pickDraws.atLeast[5], 28);
}

// The best ticket decides, not the sum: every draw of 35 compared with every ticket.
TEST(BestMatchesTest, EqualsTheBestOfEveryTicketForEveryDraw) {
    std::mt19937 random(7);
    std::vector<CompactTicket> tickets;
    std::vector<int> pool = Range(1, 35);
    for (int t = 0; t < 5; ++t) {
        std::shuffle(pool.begin(), pool.end(), random);
        CompactTicket ticket{};
        std::copy_n(pool.begin(), 7, ticket.begin());
        std::sort(ticket.begin(), ticket.end());
        tickets.push_back(ticket);
    }
    const PickMasks pick = MasksOfNumbers(Range(1, 14), {3});
    std::array<std::int64_t, 8> all{};
    std::array<std::int64_t, 8> inPick{};
    std::int64_t pickDraws = 0;
    ForEachTicket([&](const CompactTicket&, std::uint64_t draw) {
        int best = 0;
        for (const CompactTicket& t : tickets)
            best = std::max(best, std::popcount(draw & NumberMask(t)));
        pickDraws += pick.Holds(draw) ? 1 : 0;
        for (int k = 3; k <= best; ++k) {
            ++all[k];
            if (pick.Holds(draw)) ++inPick[k];
        }
        return true;
    });
    NoYield yield;
    const auto matches = CountBestMatches(tickets, pick, yield);
    ASSERT_TRUE(matches);
    EXPECT_EQ(matches->pickDraws.draws, pickDraws);
    for (int k = 3; k <= 7; ++k) {
        EXPECT_EQ(matches->allDraws.atLeast[k], all[k]) << k;
        EXPECT_EQ(matches->pickDraws.atLeast[k], inPick[k]) << k;
    }
}

TEST(BestMatchesTest, AStopEndsTheCount) {
    StopAtPump yield;
    yield.stopAt = 20;
    EXPECT_FALSE(CountBestMatches({{1, 2, 3, 4, 5, 6, 7}}, MasksOfNumbers(Range(1, 9)), yield));
}

class WheelReportTest : public PipelineFixture {
  protected:
    FilterSettings filters;
    NumberZones zones;

    void SetUp() override {
        for (int n = 1; n <= kConditionCount; ++n) filters.SetTicked(n, false);
        ASSERT_TRUE(LoadNumberZones(db, zones));
    }

    // The issue after "过滤缩水": the pick's tickets, the ticked passes, the 保N型 wheel.
    void FilterAndWheel(const std::vector<int>& pick, int N) {
        AddTickets(kIssue, AsRows(TicketsOf(pick)));
        FilterRun run(db, recentDraws, caiPiao, dialogs, yield, kIssue);
        for (int n = 1; n <= kConditionCount; ++n)
            if (filters.Ticked(n) && run.RunFilterPass(n) < 1) break;
        ASSERT_TRUE(run.Finish(true));
        ASSERT_GT(WheelReduce(context, N, kIssue), 0);
        db.exec("DELETE FROM 日志表 WHERE 缩水标记<0");
    }

    std::optional<WheelReport> Report(const std::vector<int>& pick) {
        return ReportWheel(context, {kIssue, MasksOfNumbers(pick), {filters, zones}});
    }
};

TEST_F(WheelReportTest, AWheelKeepsItsGuaranteeAndARemovedTicketLeavesHoles) {
    filters.SetTicked(1, true);  // the sum, 40..52 only
    db.exec("UPDATE 参数表 SET 值=(参数 BETWEEN 1040 AND 1052) WHERE 参数/1000=1");
    const std::vector<int> pick = Range(1, 12);
    FilterAndWheel(pick, 5);
    std::vector<CompactTicket> filtered;
    for (const CompactTicket& t : TicketsOf(pick)) {
        const int sum = std::accumulate(t.begin(), t.end(), 0);
        if (sum >= 40 && sum <= 52) filtered.push_back(t);
    }

    // The wheel covers the filtered tickets; of the pick's others some are left uncovered.
    const std::vector<CompactTicket> kept = StoredTickets(kIssue);
    const auto whole = Report(pick);
    ASSERT_TRUE(whole && whole->guarantee);
    EXPECT_EQ(whole->guarantee->N, 5);
    EXPECT_EQ(whole->guarantee->pickTickets, 792);
    const std::size_t uncovered = HolesByPairs(kept, TicketsOf(pick), 5).size();
    EXPECT_GT(uncovered, 0u);
    EXPECT_EQ(whole->guarantee->uncovered, static_cast<std::int64_t>(uncovered));
    EXPECT_EQ(whole->guarantee->holes.count, 0);
    EXPECT_EQ(whole->guarantee->keptOutside, 0);
    EXPECT_EQ(whole->matches.pickDraws.draws, 792);
    EXPECT_NE(WheelReportText(*whole).find(
                  "保5型验证：选号的 792 注中,与保留的每一注相同的号码都不到5个的 " +
                  std::to_string(uncovered) + " 注都会被当前的过滤条件过滤掉,没有漏洞。"),
              std::string::npos);

    // The first kept ticket goes: it and the filtered tickets only it met are holes now.
    db.exec("DELETE FROM 日志表 WHERE ID=(SELECT MIN(ID) FROM 日志表)");
    const std::vector<CompactTicket> left(kept.begin() + 1, kept.end());
    const std::vector<CompactTicket> expected = HolesByPairs(left, filtered, 5);
    const auto holed = Report(pick);
    ASSERT_TRUE(holed && holed->guarantee);
    EXPECT_EQ(holed->guarantee->holes.count, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(holed->guarantee->holes.first, expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), kept.front()), expected.end());
    const std::string text = WheelReportText(*holed);
    EXPECT_NE(
        text.find("其中 " + std::to_string(expected.size()) + " 注按当前的过滤条件会保留(漏洞)"),
        std::string::npos)
        << text;
    std::string removedLine = " ";
    for (std::uint8_t number : kept.front()) removedLine += " " + TwoDigits(number);
    EXPECT_NE(text.find("：\r\n" + removedLine + "\r\n"), std::string::npos) << text;
}

TEST_F(WheelReportTest, ListsTheFirstHundredHolesAndCountsThemAll) {
    // A single ticket of a 保六型 wheel over 01..12 leaves almost every ticket a hole.
    AddTickets(kIssue, {{1, 2, 3, 4, 5, 6, 7}});
    db.exec("UPDATE 日志表 SET 缩水标记=6");
    const auto report = Report(Range(1, 12));
    ASSERT_TRUE(report && report->guarantee);
    const std::vector<CompactTicket> all = TicketsOf(Range(1, 12));
    const std::vector<CompactTicket> expected = HolesByPairs({{1, 2, 3, 4, 5, 6, 7}}, all, 6);
    EXPECT_EQ(report->guarantee->uncovered, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(report->guarantee->holes.count, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(report->guarantee->holes.first,
              std::vector<CompactTicket>(expected.begin(), expected.begin() + 100));
}

TEST_F(WheelReportTest, TicketsTheConditionsNowRejectAreNamed) {
    const std::vector<int> pick = Range(1, 10);
    FilterAndWheel(pick, 6);
    filters.SetTicked(1, true);
    db.exec("UPDATE 参数表 SET 值=0 WHERE 参数=1028");  // 01..07 (sum 28) is rejected now
    const auto report = Report(pick);
    ASSERT_TRUE(report && report->guarantee);
    EXPECT_EQ(report->guarantee->keptOutside, 1);
    EXPECT_NE(WheelReportText(*report).find("注意：该期有 1 注号码不在"), std::string::npos);
}

TEST_F(WheelReportTest, AnIssueNotWheeledAsAWholeHasNoGuaranteeToCheck) {
    AddTickets(kIssue, AsRows(TicketsOf(Range(1, 8))));  // 缩水标记 0 as generated
    const auto report = Report(Range(1, 8));
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->guarantee);
    EXPECT_EQ(report->tickets, 8);
    EXPECT_EQ(report->matches.pickDraws.atLeast[7], 8);
    // Each phase names itself on the status line, the reading of a full pick's rows too.
    EXPECT_EQ(view.phases,
              (std::vector<std::string>{"正在读取该期号码。。。。。。",
                                        "正在统计每一种开奖号码的最好成绩。。。。。。"}));
}

// The report finds damaged rows while it reads the tickets, exactly those the steps' own count
// finds: a number out of range or empty, numbers out of order or not whole, an empty mark.
TEST_F(WheelReportTest, DamagedRowsFoundWhileReadingAreThoseTheStepsCount) {
    AddTickets(kIssue, AsRows(TicketsOf(Range(1, 8))));
    db.exec(
        "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记) "
        "VALUES (101,1,2006042,-1,2,3,4,5,6,7,0),(102,1,2006042,0,2,3,4,5,6,7,0),"
        "(103,1,2006042,1,2,3,4,5,6,300,0),(104,1,2006042,1,NULL,3,4,5,6,7,0),"
        "(105,1,2006042,1,2,3,4,5,6,7,NULL),(106,1,2006042,7,6,5,4,3,2,1,0),"
        "(107,1,2006042,1,2,3,4,5.5,6,7,0),(108,1,2006042,1,2,3,4,5,6,'x',0),"
        "(109,1,2006042,1,2,3,4,5,6,36,0),(110,1,2006042,1,2,3,3,5,6,7,0)");
    EXPECT_EQ(CountDamagedTickets(db, kIssue), 10);
    EXPECT_EQ(DamagedAmong(LoadIssueTickets(context, kIssue)), 10);
    EXPECT_FALSE(Report(Range(1, 8)));
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"第2006042期有 10 注号码已损坏,无法生成覆盖报告！"});
}

TEST_F(WheelReportTest, AnEmptyIssueGivesNoReport) {
    EXPECT_FALSE(Report(Range(1, 8)));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"第2006042期没有号码,无法生成覆盖报告！"});
}

}  // namespace
}  // namespace quorvex::testing
