/*
 * Checks RefilterTickets, which filters a pick of tickets held in memory, against FilterRun
 * filtering the same tickets stored in 日志表 with the same conditions. Each test ticks conditions
 * with Allow, runs both ways and expects the same kept tickets in the same order. The in-memory
 * run gets its zones directly, while the table run reads them only after FilteredInTheTable saves
 * them.
 */
#include "pipeline/wheel/Refilter.h"

#include <gtest/gtest.h>

#include "PipelineFixture.h"
#include "WheelTickets.h"
#include "filters/ConditionCatalogue.h"
#include "filters/FilterRun.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2006042;

class RefilterTest : public PipelineFixture {
  protected:
    FilterSettings filters;
    NumberZones zones;

    // Unticks every condition, so only the ones a test Allows take part, and loads the zones
    // already stored in the database.
    void SetUp() override {
        ASSERT_TRUE(LoadNumberZones(db, zones));
        for (int n = 1; n <= kConditionCount; ++n) filters.SetTicked(n, false);
    }

    void Allow(int n, int low, int high) {
        // Sets 值 to 1 for the parameters of condition n whose keys lie from ParamKey(n, low) to
        // ParamKey(n, high), and to 0 for its other parameters; the condition's rows are those
        // whose 参数 divided by 1000 is n.
        db.exec("UPDATE 参数表 SET 值=(参数 BETWEEN " + std::to_string(ParamKey(n, low)) + " AND " +
                std::to_string(ParamKey(n, high)) + ") WHERE 参数/1000=" + std::to_string(n));
        filters.SetTicked(n, true);
    }

    // What "过滤缩水" keeps in the table: the page's zones saved, the ticked passes in order.
    std::vector<CompactTicket> FilteredInTheTable(const std::vector<CompactTicket>& tickets) {
        // FilterRun reads the zones from the table, so they are saved before the passes run.
        SaveNumberZones(db, zones);
        AddTickets(kIssue, AsRows(tickets));
        FilterRun run(db, recentDraws, caiPiao, dialogs, yield, kIssue);
        for (int n = 1; n <= kConditionCount; ++n)
            if (filters.Ticked(n) && run.RunFilterPass(n) < 1) break;
        EXPECT_TRUE(run.Finish(true));
        return StoredTickets(kIssue);
    }
};

TEST_F(RefilterTest, KeepsWhatTheFilterRunOverTheTableKeeps) {
    database.AddDraw(kIssue - 2, {3, 9, 14, 20, 26, 31, 35}, 1);
    database.AddDraw(kIssue - 1, {2, 7, 11, 18, 22, 27, 33}, 5);
    Allow(1, 60, 110);  // sum
    Allow(5, 0, 3);     // neighbours of the previous draw
    Allow(7, 1, 4);     // temperature over the two draws
    Allow(9, 1, 3);     // numbers in 01-09
    Allow(13, 0, 1);    // custom zone I, as the page has it (not saved yet)
    for (int n : {4, 8, 12, 16}) zones(n, NumberZones::kCustomZone) = "A";
    const std::vector<CompactTicket> pick = TicketsOf(Range(1, 16));

    // Refiltering runs first because FilteredInTheTable saves the zones and writes rows.
    const Refiltered refiltered = RefilterTickets(context, kIssue, pick, {filters, zones});
    ASSERT_EQ(refiltered.status, RefilterStatus::Done);
    const std::vector<CompactTicket> expected = FilteredInTheTable(pick);
    // The size bounds make sure the filters remove some tickets but not all of them.
    EXPECT_GT(expected.size(), 100u);
    EXPECT_LT(expected.size(), pick.size() / 2);
    EXPECT_EQ(refiltered.kept, expected);
}

// With no draw before the issue, condition 5 fails with one message and the run ends. Every ticket
// drawn from 01..12 has at least four numbers in 01..09, so Allow(9, 0, 0) would drop them all; a
// non-empty result shows pass 9 never ran.
TEST_F(RefilterTest, WithoutHistoryThePassesStopWhereTheRunStopsAndSayItOnce) {
    Allow(1, 60, 110);
    Allow(5, 0, 3);  // no draw before the issue: the run ends here, unfiltered by 9
    Allow(9, 0, 0);
    const std::vector<CompactTicket> pick = TicketsOf(Range(1, 12));
    const Refiltered refiltered = RefilterTickets(context, kIssue, pick, {filters, zones});
    ASSERT_EQ(refiltered.status, RefilterStatus::Done);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"历史记录不足,邻号过滤失败！"});
    EXPECT_EQ(refiltered.kept, FilteredInTheTable(pick));
    EXPECT_FALSE(refiltered.kept.empty());
}

// With nothing ticked every ticket is kept in order. A stop at the first pump ends a one-condition
// run, and neither call leaves a row in 日志表.
TEST_F(RefilterTest, NothingTickedKeepsEveryTicketAndAStopEndsIt) {
    const std::vector<CompactTicket> pick = TicketsOf(Range(1, 10));
    EXPECT_EQ(RefilterTickets(context, kIssue, pick, {filters, zones}).kept, pick);
    Allow(1, 28, 224);
    yield.stopAt = 1;
    EXPECT_EQ(RefilterTickets(context, kIssue, pick, {filters, zones}).status,
              RefilterStatus::Stopped);
    EXPECT_EQ(RowCount(), 0);
}

}  // namespace
}  // namespace quorvex::testing
