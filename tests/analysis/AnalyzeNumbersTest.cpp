/*
 * Tests AnalyzeNumbers against a TestDatabase: each test stores draws in 历史记录, runs the analysis
 * through the fixture's AnalysisContext and reads the per-number rows of 分析表 back with RowOf. They
 * check the five- and ten-issue counts, omission and score columns, the outcome's result and
 * target issue, and the window tables recent and omission, which must agree with the rows. Failing
 * runs (empty table, damaged issue, a second run during one) must leave the stored rows as they
 * were. CallbackYield lets a test run code at each pump of the analysis, to look in from a second
 * connection or to start a nested analysis.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "analysis/AnalyzeNumbers.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

struct AnalysisRow {
    IssueNo issue;
    double chance;
    int fiveIssues;
    int tenIssues;
    int omission;
};

// Reads one number's five columns through any connection, including the read-only second one of
// the visibility test.
AnalysisRow RowOf(SQLite::Database& db, int number) {
    SQLite::Statement query(db,
                            "select 期数,开出机率,最近五期开出次数,最近十期开出次数,遗漏期数 "
                            "from 分析表 where 号码=?");
    query.bind(1, number);
    query.executeStep();
    return {query.getColumn(0).getInt(), query.getColumn(1).getDouble(),
            query.getColumn(2).getInt(), query.getColumn(3).getInt(), query.getColumn(4).getInt()};
}

// Pump runs onPump, if set, and returns false; the tests that use it still expect the analysis to
// end Done.
class CallbackYield final : public Yield {
  public:
    std::function<void()> onPump;
    bool Pump() override {
        if (onPump) onPump();
        return false;
    }
};

class AnalyzeNumbersTest : public ::testing::Test {
  protected:
    // The labels are written before any analysis; the first test expects "01->" still in place
    // after it.
    AnalyzeNumbersTest() {
        WriteNumberLabels(recent);
        WriteNumberLabels(omission);
    }
    AnalysisOutcome Analyze(IssueNo target) {
        // A fresh context per call, but over the fixture's own tables, caiPiao and yield, so a
        // nested call from a pump shares all of them with the outer run.
        AnalysisContext ctx{database.db(), recentDraws, caiPiao, recent, omission, yield};
        return AnalyzeNumbers(ctx, target);
    }

    TestDatabase database;
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    PerNumberTable recent;
    PerNumberTable omission;
    CallbackYield yield;
};

// The last draws of 2006 and the first of 2007: issue numbers jump from 2006153 to 2007001.
void AddYearEnd(TestDatabase& database) {
    database.AddDraw(2006150, {30, 31, 32, 33, 34, 35, 29}, 28);
    database.AddDraw(2006151, {1, 2, 3, 4, 5, 6, 7}, 8);
    database.AddDraw(2006152, {1, 2, 3, 4, 5, 6, 7}, 9);
    database.AddDraw(2006153, {8, 9, 10, 11, 12, 13, 14}, 15);
    database.AddDraw(2007001, {1, 2, 3, 15, 16, 17, 18}, 20);
    database.AddDraw(2007002, {3, 4, 19, 20, 21, 22, 23}, 24);
}

TEST_F(AnalyzeNumbersTest, WindowsAreIssueRangesAcrossTheYearJump) {
    AddYearEnd(database);
    // Target 0 lets the analysis choose: it takes the issue after the newest stored, 2007002 + 1.
    const AnalysisOutcome outcome = Analyze(0);
    EXPECT_EQ(outcome.result, AnalysisResult::Done);
    EXPECT_EQ(outcome.target, 2007003);

    // Both windows (2006993..2007002 and 2006998..2007002) hold only 2007001 and 2007002.
    struct Expected {
        int number;
        int fiveIssues;
        int tenIssues;
        int omission;
    };
    // Omission counts stored draws, not issue numbers: 5 last came in 2006152, with 2006153,
    // 2007001 and 2007002 after it, so 3; a number seen only as a special one (24) or never gets
    // -1.
    const Expected expected[] = {
        {3, 2, 2, 0},    // in both draws
        {1, 1, 1, 1},    // in 2007001 only
        {20, 1, 1, 0},   // in the latest draw
        {24, 0, 0, -1},  // only ever a special number
        {8, 0, 0, 2},    // last in 2006153
        {5, 0, 0, 3},    // last in 2006152
        {30, 0, 0, 5},   // only in 2006150
        {26, 0, 0, -1},  // never drawn
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.number);
        const AnalysisRow row = RowOf(database.db(), e.number);
        EXPECT_EQ(row.issue, 2007003);
        EXPECT_EQ(row.fiveIssues, e.fiveIssues);
        EXPECT_EQ(row.tenIssues, e.tenIssues);
        EXPECT_EQ(row.omission, e.omission);
        // The window's tables mirror the row: omission holds the omission and recent the
        // five-issue count.
        EXPECT_EQ(omission[e.number - 1].value, e.omission);
        EXPECT_EQ(recent[e.number - 1].value, e.fiveIssues);
    }
    EXPECT_EQ(recent[0].label, "01->");
}

TEST_F(AnalyzeNumbersTest, TenAndFiveIssueWindowsCountSeparately) {
    // Issues 2006001..2006012; the number 10 comes in 2006003..2006007 only, 11 in
    // 2006008..2006012 only.
    for (IssueNo issue = 2006001; issue <= 2006012; ++issue) {
        const int moving = issue <= 2006007 ? 10 : 11;
        database.AddDraw(issue, {1, 2, 3, 4, 5, 6, moving}, 35);
    }
    // Twelve takes the place of 10 in the first two draws, which fall outside the ten-issue window
    // 2006003..2006012 of target 2006013; so 10 counts five times there, none in 2006008..2006012,
    // and has omission 5, while 12 counts 0.
    database.db().exec("update 历史记录 set 号码7=12 where 总期数 in (2006001,2006002)");
    EXPECT_EQ(Analyze(2006013).result, AnalysisResult::Done);
    const AnalysisRow ten = RowOf(database.db(), 10);
    EXPECT_EQ(ten.tenIssues, 5);
    EXPECT_EQ(ten.fiveIssues, 0);
    EXPECT_EQ(ten.omission, 5);
    const AnalysisRow eleven = RowOf(database.db(), 11);
    EXPECT_EQ(eleven.tenIssues, 5);
    EXPECT_EQ(eleven.fiveIssues, 5);
    const AnalysisRow one = RowOf(database.db(), 1);
    EXPECT_EQ(one.tenIssues, 10);
    EXPECT_EQ(one.fiveIssues, 5);
    EXPECT_EQ(RowOf(database.db(), 12).tenIssues, 0);
}

// The expected score is rebuilt from a CaiPiao holding only the latest draw: for each number,
// max(most - kills - 1, 0) / 100. With most 9 and kills 4 that is 0.04; the number with the most
// kills gets max(-1, 0) = 0.
TEST_F(AnalyzeNumbersTest, ScoresFollowTheKillCountsOfTheLatestDraw) {
    AddYearEnd(database);
    ASSERT_EQ(Analyze(2007003).result, AnalysisResult::Done);

    HistoryWindow latest;
    latest.SetRow(1, {3, 4, 19, 20, 21, 22, 23});
    CaiPiao reference;
    reference.curQS = 2007003;
    reference.beginBit = 1;
    reference.SetHistoryRcord(latest);
    NoYield noYield;
    std::array<std::int32_t, kHighestNumber> kills{};
    std::int32_t most = 0;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        kills[n - 1] = reference.KillCOUNT(n, noYield);
        most = std::max(most, kills[n - 1]);
    }
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        SCOPED_TRACE(n);
        const int score = std::max(most - kills[n - 1] - 1, 0);
        EXPECT_DOUBLE_EQ(RowOf(database.db(), n).chance, score / 100.0);
    }
}

TEST_F(AnalyzeNumbersTest, EveryScoreIsZeroWhenNoFormulaScores) {
    // A previous draw with no numbers: no formula can name one of them.
    database.db().exec("insert into 历史记录 (总期数,已完成) values (2006001,'Y')");
    // A non-zero preset, so the check sees the analysis overwrite the score with 0 and not merely
    // leave the column alone.
    database.db().exec("update 分析表 set 开出机率=0.5");
    ASSERT_EQ(Analyze(0).result, AnalysisResult::Done);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        EXPECT_EQ(RowOf(database.db(), n).chance, 0.0) << n;
}

TEST_F(AnalyzeNumbersTest, EmptyHistoryWritesCountsButNoScores) {
    // Presets that the analysis must replace, except the score: with no history it writes issue 1,
    // zero counts and omission -1 but leaves the chance at 0.25.
    database.db().exec("update 分析表 set 开出机率=0.25, 遗漏期数=7, 最近十期开出次数=3");
    const AnalysisOutcome outcome = Analyze(0);
    EXPECT_EQ(outcome.result, AnalysisResult::NoHistory);
    EXPECT_EQ(outcome.target, 1);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const AnalysisRow row = RowOf(database.db(), n);
        EXPECT_EQ(row.issue, 1);
        EXPECT_EQ(row.tenIssues, 0);
        EXPECT_EQ(row.fiveIssues, 0);
        EXPECT_EQ(row.omission, -1);
        EXPECT_EQ(row.chance, 0.25);
    }
}

// The target is still worked out (2007003), but with no rows to write the history is never loaded
// into caiPiao.
TEST_F(AnalyzeNumbersTest, EmptyTableEndsTheAnalysis) {
    AddYearEnd(database);
    database.db().exec("delete from 分析表");
    const AnalysisOutcome outcome = Analyze(0);
    EXPECT_EQ(outcome.result, AnalysisResult::EmptyTable);
    EXPECT_EQ(outcome.target, 2007003);
    EXPECT_FALSE(caiPiao.HistoryLoaded());
}

// A row whose issue a hand edit or another tool put outside 1..2147483646.
void StoreDamagedIssue(TestDatabase& database, std::int64_t issue) {
    // Raw SQL, so the row's issue can hold values outside the range the rest of the tests keep.
    database.db().exec(
        "insert into 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,"
        "特别号,已完成) values (" +
        std::to_string(issue) + ",1,2,3,4,5,6,7,8,'Y')");
}

TEST_F(AnalyzeNumbersTest, ADamagedIssueIsNamedAndNothingIsWritten) {
    // The largest 32-bit value, one beyond 32 bits, zero and a negative; each gets its own
    // database, so only one damaged row is present at a time.
    for (const std::int64_t damaged : {2'147'483'647LL, 3'000'000'000LL, 0LL, -5LL}) {
        SCOPED_TRACE(damaged);
        TestDatabase history;
        AddYearEnd(history);
        StoreDamagedIssue(history, damaged);
        // Presets the damaged run must leave untouched, while the outcome names the stored issue
        // and has target 0.
        history.db().exec("update 分析表 set 期数=2007003, 开出机率=0.25, 遗漏期数=7");
        AnalysisContext ctx{history.db(), recentDraws, caiPiao, recent, omission, yield};
        const AnalysisOutcome outcome = AnalyzeNumbers(ctx, 0);
        EXPECT_EQ(outcome.result, AnalysisResult::DamagedHistory);
        EXPECT_EQ(outcome.damagedIssue, damaged);
        EXPECT_EQ(outcome.target, 0);
        for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
            const AnalysisRow row = RowOf(history.db(), n);
            EXPECT_EQ(row.issue, 2007003);
            EXPECT_EQ(row.chance, 0.25);
            EXPECT_EQ(row.omission, 7);
        }
        EXPECT_FALSE(caiPiao.HistoryLoaded());
    }
}

// 2147483646 is the highest issue stored; its successor still fits as the target. Both draws lie
// in the ten-issue window, so 1 counts 2, and 2, last in the older draw, has omission 1.
TEST_F(AnalyzeNumbersTest, TheHighestStorableIssueIsFollowedByTheLargestIssueNo) {
    database.AddDraw(2'147'483'645, {1, 2, 3, 4, 5, 6, 7}, 8);
    database.AddDraw(2'147'483'646, {1, 9, 10, 11, 12, 13, 14}, 15);
    const AnalysisOutcome outcome = Analyze(0);
    EXPECT_EQ(outcome.result, AnalysisResult::Done);
    EXPECT_EQ(outcome.target, 2'147'483'647);
    EXPECT_FALSE(outcome.damagedIssue.has_value());
    EXPECT_EQ(RowOf(database.db(), 1).issue, 2'147'483'647);
    EXPECT_EQ(RowOf(database.db(), 1).tenIssues, 2);
    EXPECT_EQ(RowOf(database.db(), 2).omission, 1);
}

TEST_F(AnalyzeNumbersTest, OtherConnectionsSeeTheTableOnlyWhenTheAnalysisIsComplete) {
    AddYearEnd(database);
    SQLite::Database reader(database.file(), SQLite::OPEN_READONLY);
    int rowsSeenWritten = 0;
    // At each pump, count the times the reader sees number 1's row already carrying an issue; none
    // may be seen before the analysis ends, yet 2007003 must be there after it.
    yield.onPump = [&] { rowsSeenWritten += RowOf(reader, 1).issue == 0 ? 0 : 1; };
    ASSERT_EQ(Analyze(0).result, AnalysisResult::Done);
    EXPECT_EQ(rowsSeenWritten, 0);
    EXPECT_EQ(RowOf(reader, 1).issue, 2007003);
}

TEST_F(AnalyzeNumbersTest, SecondAnalysisWhileOneYieldsIsRefused) {
    AddYearEnd(database);
    std::optional<AnalysisOutcome> nested;
    // Only the first pump starts a nested analysis; it must be refused with AlreadyRunning and
    // target 0, and the outer run's issue must stand.
    yield.onPump = [&] {
        if (nested) return;
        nested = Analyze(2006153);
    };
    EXPECT_EQ(Analyze(0).result, AnalysisResult::Done);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->result, AnalysisResult::AlreadyRunning);
    EXPECT_EQ(nested->target, 0);
    EXPECT_EQ(RowOf(database.db(), 1).issue, 2007003);

    // Once it has ended, the next one runs.
    yield.onPump = nullptr;
    EXPECT_EQ(Analyze(2006153).result, AnalysisResult::Done);
    EXPECT_EQ(RowOf(database.db(), 1).issue, 2006153);
}

}  // namespace
}  // namespace quorvex
