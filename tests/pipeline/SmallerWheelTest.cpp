/*
 * Checks OptimizeWheel, which looks for fewer tickets that keep an issue's 保N型 wheel guarantee and
 * rewrites that issue's rows. Wheel builds the starting state: every ticket of the pick stored and
 * marked filtered, WheelReduce run, then the rows it marked negative deleted. Optimize sets the
 * pump at which the yield stops and passes a ten-minute budget, so in these tests any stop comes
 * from the pump count. The tests cover a successful rewrite, staying inside the filtered set,
 * undoing a failed write, refusing issues that are no whole wheel, and a stop before the search.
 */
#include "pipeline/wheel/SmallerWheel.h"

#include <gtest/gtest.h>

#include "PipelineFixture.h"
#include "WheelTickets.h"
#include "filters/ConditionCatalogue.h"
#include "pipeline/wheel/WheelReduce.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2006042;
constexpr std::chrono::milliseconds kLongBudget{600'000};

class SmallerWheelTest : public PipelineFixture {
  protected:
    FilterSettings filters;
    NumberZones zones;
    // pick.numbers is a bit mask in which bit n stands for number n.
    PickMasks pick;

    void SetUp() override {
        for (int n = 1; n <= kConditionCount; ++n) filters.SetTicked(n, false);
        ASSERT_TRUE(LoadNumberZones(db, zones));
    }

    // The pick's tickets wheeled with 保N型 as "过滤缩水" leaves them, nothing filtered.
    void Wheel(const std::vector<int>& numbers, int N) {
        for (int n : numbers) pick.numbers |= std::uint64_t{1} << n;
        AddTickets(kIssue, AsRows(TicketsOf(numbers)));
        db.exec("UPDATE 日志表 SET 过滤标记=1");
        // The test requires WheelReduce to return a positive result.
        ASSERT_GT(WheelReduce(context, N, kIssue), 0);
        // Deletes the rows WheelReduce marked negative, leaving only the wheel's tickets.
        db.exec("DELETE FROM 日志表 WHERE 缩水标记<0");
    }

    SmallerWheelOutcome Optimize(long pumps) {
        yield.stopAt = pumps;
        return OptimizeWheel(context, {kIssue, pick, {filters, zones}, kLongBudget});
    }
};

// The ten tickets of 保六型 over 01..10 are more than needed: a ticket meets another in six
// numbers when the three numbers each leaves out share two, and eight triples (four within
// 01..05, four within 06..10) share two with every triple.
TEST_F(SmallerWheelTest, RewritesTheIssueWithFewerTicketsThatKeepTheGuarantee) {
    // C(10,7) = 120 tickets reduce to the ten tickets of 保六型.
    Wheel(Range(1, 10), 6);
    const std::vector<LogRow> before = Rows(kIssue);
    ASSERT_EQ(before.size(), 10u);
    const SmallerWheelOutcome outcome = Optimize(200'000);

    EXPECT_TRUE(outcome.searched);
    EXPECT_EQ(outcome.N, 6);
    EXPECT_EQ(outcome.before, 10);
    EXPECT_LT(outcome.after, 10);
    const std::vector<LogRow> rows = Rows(kIssue);
    ASSERT_EQ(static_cast<int>(rows.size()), outcome.after);
    // No holes may remain: every ticket over 01..10 must still meet a stored ticket in six
    // numbers.
    EXPECT_TRUE(HolesByPairs(StoredTickets(kIssue), TicketsOf(Range(1, 10)), 6).empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rewrite numbers serials 1..after in ID order and keeps wheel mark 6 and filter mark
        // 1 on every row.
        EXPECT_EQ(rows[i].serial, static_cast<int>(i + 1));
        EXPECT_EQ(rows[i].wheelMark, 6);
        EXPECT_EQ(rows[i].filterMark, 1);
        if (i > 0) {
            EXPECT_GT(rows[i].id, rows[i - 1].id);
        }
    }
    // Tickets that stay keep their rows; new ones come after the largest ID.
    for (const LogRow& row : rows) {
        const bool stayed = std::any_of(before.begin(), before.end(), [&](const LogRow& old) {
            return old.id == row.id && old.numbers == row.numbers;
        });
        // Each row either keeps its old ID with the same numbers, or is new with an ID above the
        // largest old one.
        EXPECT_TRUE(stayed || row.id > before.back().id) << row.id;
    }
    EXPECT_EQ(SmallerWheelMessage(outcome),
              "已停止：优化缩水保 6 型由 10 注减为 " + std::to_string(outcome.after) + " 注。");
}

TEST_F(SmallerWheelTest, KeptTicketsComeFromTheFilteredSetOnly) {
    // The sum passes only 28..40: the tickets of 01..10 with the smallest numbers.
    filters.SetTicked(1, true);
    // Condition 1 is the sum; keys 1028..1040 allow sums 28 to 40. The smallest sum of seven
    // numbers from 01..10 is 1+…+7 = 28, so only the upper bound removes tickets.
    db.exec("UPDATE 参数表 SET 值=(参数 BETWEEN 1028 AND 1040) WHERE 参数/1000=1");
    std::vector<CompactTicket> filtered;
    for (const CompactTicket& t : TicketsOf(Range(1, 10)))
        if (std::accumulate(t.begin(), t.end(), 0) <= 40) filtered.push_back(t);
    for (int n : Range(1, 10)) pick.numbers |= std::uint64_t{1} << n;
    AddTickets(kIssue, AsRows(filtered));
    db.exec("UPDATE 日志表 SET 过滤标记=1");
    // The five-guarantee wheel is built over the filtered tickets only.
    ASSERT_GT(WheelReduce(context, 5, kIssue), 0);
    db.exec("DELETE FROM 日志表 WHERE 缩水标记<0");

    const SmallerWheelOutcome outcome = Optimize(100'000);
    EXPECT_TRUE(outcome.searched);
    EXPECT_LE(outcome.after, outcome.before);
    // Every stored ticket must be in the filtered set, and the guarantee must hold over that set.
    EXPECT_TRUE(Within(StoredTickets(kIssue), filtered));
    EXPECT_TRUE(HolesByPairs(StoredTickets(kIssue), filtered, 5).empty());
}

// A write that fails half way (a full disk, a locked file) leaves the wheel as it was.
TEST_F(SmallerWheelTest, AFailedWriteLeavesTheWheelAsItWasAndSaysSo) {
    // Triggers abort every insert, delete and update on 日志表, so any write fails; the rows must be
    // unchanged and the last dialog must start with the error text.
    Wheel(Range(1, 10), 6);
    const std::vector<LogRow> before = Rows(kIssue);
    for (const char* write : {"INSERT", "DELETE", "UPDATE"})
        db.exec(std::string("CREATE TRIGGER refuse_") + write + " BEFORE " + write +
                " ON 日志表 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const SmallerWheelOutcome outcome = Optimize(200'000);
    EXPECT_FALSE(outcome.searched);
    EXPECT_EQ(Rows(kIssue), before);
    ASSERT_FALSE(dialogs.Texts().empty());
    EXPECT_EQ(dialogs.Texts().back().rfind("优化缩水时数据库出错,本次优化已全部撤销！", 0), 0u);
}

// Each case rebuilds a whole wheel with the sum condition off and key 1028 allowed again, then
// spoils it one way. A single dialog must open with the case's message, and no row may change.
TEST_F(SmallerWheelTest, RefusesAnIssueThatIsNoWholeWheelAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"not wheeled", [&] { db.exec("UPDATE 日志表 SET 缩水标记=0 WHERE 序号=2"); },
         "第2006042期的号码不是一次完整的保四型、保五型或保六型缩水的结果,无法优化缩水！"
         "(请先选择保四、保五或保六型,再'过滤缩水')"},
        {"a ticket gone", [&] { db.exec("DELETE FROM 日志表 WHERE 序号=1"); },
         "该期号码已不满足保6型：过滤后的号码中有 "},
        {"conditions changed",
         [&] {
             // Ticking the sum and refusing a sum of 28 leaves out the stored ticket 1..7, the one
             // ticket outside the filtered set.
             filters.SetTicked(1, true);
             db.exec("UPDATE 参数表 SET 值=0 WHERE 参数=1028");
         },
         "该期有 1 注号码不在按当前的选号和过滤条件过滤后的号码中"},
        {"no pick", [&] { pick = {}; },
         "号码还没有选取,或者已选的号码个数太少!请先选取号码(在'过滤条件'中)！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM 日志表");
        pick = {};
        filters.SetTicked(1, false);
        // Allows key 1028 again after the case that refused it.
        db.exec("UPDATE 参数表 SET 值=1 WHERE 参数=1028");
        Wheel(Range(1, 10), 6);
        c.spoil();
        const std::vector<LogRow> before = Rows(kIssue);
        dialogs.shown.clear();
        const SmallerWheelOutcome outcome = Optimize(100'000);
        EXPECT_FALSE(outcome.searched);
        ASSERT_EQ(dialogs.Texts().size(), 1u);
        EXPECT_TRUE(dialogs.Texts()[0].starts_with(c.message)) << dialogs.Texts()[0];
        EXPECT_EQ(Rows(kIssue), before);
    }
}

TEST_F(SmallerWheelTest, AStopBeforeTheSearchChangesNothing) {
    Wheel(Range(1, 10), 6);
    const std::vector<LogRow> before = Rows(kIssue);
    // Ticking condition 1 makes the filtered set come from the passes, so a stop at pump 2 lands
    // before the search begins.
    filters.SetTicked(1, true);  // so the filtered set is worked out through the passes
    const SmallerWheelOutcome outcome = Optimize(2);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.searched);
    EXPECT_EQ(Rows(kIssue), before);
    EXPECT_EQ(SmallerWheelMessage(outcome), "已停止：优化缩水未开始寻找,该期号码未改动！");
}

}  // namespace
}  // namespace quorvex::testing
