#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "filters/BackTest.h"
#include "filters/FilterRun.h"
#include "filters/LivePreview.h"
#include "filters/RangeFromHistory.h"
#include "model/NumberZones.h"
#include "support/StepFixture.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kFirstIssue = 2006001;

class BackTestTest : public StepFixture {
  protected:
    // Allows exactly the values low..high of condition n.
    void Allow(int n, int low, int high) {
        db.exec("UPDATE 参数表 SET 值=(参数 BETWEEN " + std::to_string(n * 1000 + low) + " AND " +
                std::to_string(n * 1000 + high) + ") WHERE 参数/1000=" + std::to_string(n));
    }
    IssueNo Store(const std::array<int, 7>& numbers) {
        const IssueNo issue = kFirstIssue + stored_++;
        database.AddDraw(issue, numbers, 35);
        return issue;
    }

  private:
    int stored_ = 0;
};

// The sum allows 100..180 and at most one consecutive pair; the pair condition is unticked,
// so a draw with three pairs still passes the run while the table counts it as failing there.
TEST_F(BackTestTest, ADrawFailsAKnownConditionAndAnotherPassesOnlyThroughAnUntickedBox) {
    Allow(1, 100, 180);
    Allow(8, 0, 1);
    Store({3, 11, 19, 24, 28, 30, 33});                       // not tested: nothing before it
    const IssueNo low = Store({1, 4, 7, 10, 13, 16, 20});     // sum 71
    const IssueNo pairs = Store({25, 5, 6, 7, 8, 30, 33});    // sum 114, pairs 5-6-7-8 once sorted
    const IssueNo plain = Store({2, 9, 15, 21, 26, 31, 35});  // sum 139, no pair
    FilterSettings settings;
    settings.SetTicked(8, false);

    const BackTestResult result = RunBackTest(db, settings, 100);

    ASSERT_EQ(result.DrawCount(), 3);
    std::vector<IssueNo> issues;
    for (const auto& draw : result.draws) issues.push_back(draw.measured.issue);
    EXPECT_EQ(issues, (std::vector<IssueNo>{low, pairs, plain}));
    EXPECT_EQ(result.draws[0].failed, std::vector<int>{1});
    EXPECT_EQ(result.draws[0].measured.Value(1), 71);
    EXPECT_TRUE(result.draws[1].PassesAllTicked());
    EXPECT_FALSE(result.draws[1].measured.Passes(8));
    EXPECT_EQ(result.draws[1].measured.Value(8), 3);
    EXPECT_EQ(result.draws[1].measured.numbers, (CompactTicket{5, 6, 7, 8, 25, 30, 33}));
    EXPECT_TRUE(result.draws[2].PassesAllTicked());
    EXPECT_EQ(result.passedAllTicked, 2);
    EXPECT_EQ(result.Passed(1), 2);
    EXPECT_EQ(result.Passed(8), 2);
    EXPECT_DOUBLE_EQ(result.Share(8), 2.0 / 3.0);
    EXPECT_EQ(result.Passed(2), 3);
    EXPECT_FALSE(result.Ticked(8));

    settings.SetTicked(8, true);
    const BackTestResult ticked = RunBackTest(db, settings, 100);
    EXPECT_EQ(ticked.draws[1].failed, std::vector<int>{8});
    EXPECT_EQ(ticked.passedAllTicked, 1);
}

TEST_F(BackTestTest, TakesTheLatestDrawsThatHaveADrawBeforeThem) {
    const struct {
        int stored;
        int asked;
        int tested;
    } cases[] = {{0, 100, 0}, {1, 100, 0}, {5, 3, 3}, {5, 10, 4}, {5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.asked) + " asked");
        db.exec("DELETE FROM 历史记录");
        for (int draw = 0; draw < c.stored; ++draw)
            database.AddDraw(kFirstIssue + draw, {1, 2, 3, 4, 5, 6, 7 + draw}, 35);

        const BackTestResult result = RunBackTest(db, FilterSettings{}, c.asked);

        ASSERT_EQ(result.DrawCount(), c.tested);
        if (c.tested > 0) {
            EXPECT_EQ(result.draws.back().measured.issue, kFirstIssue + c.stored - 1);
        }
        EXPECT_EQ(result.passedAllTicked, c.tested);  // a fresh database allows everything
        EXPECT_DOUBLE_EQ(result.Share(1), c.tested > 0 ? 1.0 : 0.0);
    }
}

// Every draw is measured as the filter pass of its issue measured it as a ticket while the
// issue was the coming one (the draws before it stored, the draw itself not yet): allowing
// only the value the back-test found keeps the ticket in that pass.
TEST_F(BackTestTest, MeasuresEachDrawAsTheFilterPassOfItsIssue) {
    db.exec("UPDATE 号码特性 SET 所属自定义区间='A' WHERE 号码 IN (1, 7, 13, 19, 25, 31)");
    db.exec("UPDATE 号码特性 SET 所属自定义区间='B' WHERE 号码 IN (2, 3, 4)");
    db.exec("UPDATE 号码特性 SET 所属自定义区间='C' WHERE 号码 IN (35)");
    std::mt19937 random(7);
    std::vector<int> pool(35);
    std::iota(pool.begin(), pool.end(), 1);
    constexpr int kDraws = 14;  // enough for the window to fill up and slide
    for (int draw = 0; draw < kDraws; ++draw) {
        std::shuffle(pool.begin(), pool.end(), random);
        std::array<int, 7> numbers{};
        std::copy_n(pool.begin(), 7, numbers.begin());  // in drawn order, as stored
        database.AddDraw(kFirstIssue + draw, numbers, 35);
    }

    const BackTestResult result = RunBackTest(db, FilterSettings{}, kDraws);
    ASSERT_EQ(result.DrawCount(), kDraws - 1);

    for (auto draw = result.draws.rbegin(); draw != result.draws.rend(); ++draw) {
        const MeasuredDraw& measured = draw->measured;
        db.exec("DELETE FROM 历史记录 WHERE 总期数>=" + std::to_string(measured.issue));
        db.exec("DELETE FROM 日志表");
        std::string values = std::to_string(measured.issue);
        for (int x : measured.numbers) values += "," + std::to_string(x);
        db.exec(
            "INSERT INTO 日志表 (序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记) "
            "VALUES (1," +
            values + ",0)");
        db.exec("BEGIN");  // the settings below need not reach the disk
        for (int n = 1; n <= kConditionCount; ++n) {
            Allow(n, measured.Value(n), measured.Value(n));
            EXPECT_EQ(FilterRun(db, recentDraws, caiPiao, dialogs, yield, measured.issue)
                          .RunFilterPass(n),
                      1)
                << "issue " << measured.issue << ", condition " << n << ", value "
                << measured.Value(n);
        }
        db.exec("ROLLBACK");
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// A history as a player may hold it, over which every measure of the past draws is checked
// against the filter pass.
struct HistoryLayout {
    const char* name;
    std::vector<IssueNo> issues;  // ascending
};

std::vector<IssueNo> IssuesFrom(IssueNo first, IssueNo last) {
    std::vector<IssueNo> issues;
    for (IssueNo issue = first; issue <= last; ++issue) issues.push_back(issue);
    return issues;
}

std::vector<IssueNo> Joined(std::initializer_list<std::vector<IssueNo>> runs) {
    std::vector<IssueNo> issues;
    for (const auto& run : runs) issues.insert(issues.end(), run.begin(), run.end());
    return issues;
}

// The back-test, 按历史设置条件 and the preview's count of recent draws all measure a past
// draw as the filter pass measured it as a ticket of its issue while that issue was the
// coming one: the draws before it stored, the draw itself and the later ones not yet. Each
// stored draw is put through the filter passes of its issue with the history cut back to
// what it was then, and every figure of the three is compared with what those passes did.
TEST(BackTestMeasureTest, EveryMeasureOfAPastDrawIsTheFilterPassOfItsIssue) {
    const HistoryLayout layouts[] = {
        {"issues in a row", IssuesFrom(2006001, 2006034)},
        {"a change of year and missing issues", Joined({IssuesFrom(2006146, 2006153),
                                                        IssuesFrom(2007001, 2007004),
                                                        {2007007},
                                                        IssuesFrom(2007009, 2007022)})},
        {"fewer than ten draws before each", IssuesFrom(2006001, 2006007)},
    };
    constexpr int kPercent = 70;
    std::mt19937 random(23);
    for (const HistoryLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TestDatabase database;
        SQLite::Database& db = database.db();
        HistoryWindow recentDraws;
        CaiPiao caiPiao;
        FakeDialogs dialogs;
        NoYield yield;
        db.exec("UPDATE 号码特性 SET 所属自定义区间='A' WHERE 号码 IN (1, 7, 13, 19, 25, 31)");
        db.exec("UPDATE 号码特性 SET 所属自定义区间='B' WHERE 号码 IN (2, 3, 4, 33)");
        db.exec("UPDATE 号码特性 SET 所属自定义区间='C' WHERE 号码 IN (35)");
        std::vector<int> pool(35);
        std::iota(pool.begin(), pool.end(), 1);
        for (IssueNo issue : layout.issues) {
            std::shuffle(pool.begin(), pool.end(), random);
            std::array<int, 7> numbers{};
            std::copy_n(pool.begin(), 7, numbers.begin());  // in drawn order, as stored
            database.AddDraw(issue, numbers, 35);
        }
        const int drawCount = static_cast<int>(layout.issues.size()) - 1;
        std::vector<int> all(kConditionCount);
        std::iota(all.begin(), all.end(), 1);
        FilterSettings everyCondition;
        for (int n : all) everyCondition.SetTicked(n, true);
        NumberZones zones;
        ASSERT_TRUE(LoadNumberZones(db, zones));

        const RangesFromHistory ranges = SetRangesFromHistory(db, all, drawCount, kPercent, yield);
        const BackTestResult backTest = RunBackTest(db, everyCondition, drawCount);
        const std::optional<PreviewResult> preview = ComputePreview(
            ReadPreviewInput(db, {}, {}, everyCondition, zones, drawCount), std::atomic<bool>{});
        ASSERT_EQ(ranges.draws, drawCount);
        ASSERT_EQ(backTest.DrawCount(), drawCount);
        ASSERT_TRUE(preview.has_value());

        // Newest first, so the history can be cut back draw by draw.
        std::array<std::vector<std::int32_t>, kConditionCount> filterValues;
        int keptByEveryPass = 0;
        for (auto draw = backTest.draws.rbegin(); draw != backTest.draws.rend(); ++draw) {
            const MeasuredDraw& measured = draw->measured;
            db.exec("DELETE FROM 历史记录 WHERE 总期数>=" + std::to_string(measured.issue));
            db.exec("DELETE FROM 日志表");
            std::string values = std::to_string(measured.issue);
            for (int x : measured.numbers) values += "," + std::to_string(x);
            db.exec(
                "INSERT INTO 日志表 (序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
                "过滤标记) VALUES (1," +
                values + ",0)");
            bool keptByAll = true;
            for (int n : all) {
                const bool kept =
                    FilterRun(db, recentDraws, caiPiao, dialogs, yield, measured.issue)
                        .RunFilterPass(n) == 1;
                EXPECT_EQ(kept, measured.Passes(n))
                    << "issue " << measured.issue << ", condition " << n;
                keptByAll = keptByAll && kept;
            }
            keptByEveryPass += keptByAll ? 1 : 0;
            // The pass keeps the ticket when only the measured value is allowed: it found
            // that value too.
            db.exec("BEGIN");
            for (int n : all) {
                db.exec(
                    "UPDATE 参数表 SET 值=(参数=" + std::to_string(n * 1000 + measured.Value(n)) +
                    ") WHERE 参数/1000=" + std::to_string(n));
                EXPECT_EQ(FilterRun(db, recentDraws, caiPiao, dialogs, yield, measured.issue)
                              .RunFilterPass(n),
                          1)
                    << "issue " << measured.issue << ", condition " << n << ", value "
                    << measured.Value(n);
                filterValues[n - 1].push_back(measured.Value(n));
            }
            db.exec("ROLLBACK");
        }
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(backTest.passedAllTicked, keptByEveryPass);
        EXPECT_EQ(preview->drawsPassed, keptByEveryPass);
        ASSERT_EQ(ranges.ranges.size(), all.size());
        for (const HistoryRange& range : ranges.ranges)
            EXPECT_EQ(range.run, NarrowestRun(filterValues[range.condition - 1], kPercent))
                << "condition " << range.condition;
    }
}

}  // namespace
}  // namespace quorvex::testing
