/*
 * Tests NarrowestRun and SetRangesFromHistory. NarrowestRun picks the narrowest span of values
 * that covers a given share of them. SetRangesFromHistory measures recent draws and writes such a
 * span into each condition's settings in 参数表. Table cases give the values, the percent and the
 * expected ValueRun of lower, upper and the count of values inside. The fixture stores draws with
 * known sums and reads settings back through DescribeCondition, which prints a single value or
 * lower≤值≤upper.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "filters/ConditionStorage.h"
#include "filters/RangeFromHistory.h"
#include "support/TestDatabase.h"

namespace quorvex::testing {
namespace {

// One NarrowestRun case; nullopt means no run is expected.
struct RunCase {
    const char* name;
    std::vector<std::int32_t> values;
    int percent;
    std::optional<ValueRun> expected;
};

// Each count includes duplicates. For example, 1..8 holds nine of the first list's ten values, and
// 4..4 holds all four fours.
const RunCase kRunCases[] = {
    // Nine of ten values are needed: 1..8 and 2..9 are both seven wide; the lower one wins.
    {"TieGoesToTheLowestRun", {5, 1, 3, 3, 9, 4, 3, 2, 8, 3}, 90, ValueRun{1, 8, 9}},
    {"WholeShare", {5, 1, 3, 3, 9, 4, 3, 2, 8, 3}, 100, ValueRun{1, 9, 10}},
    // Three of five: 1..2 and 2..3 are both one wide, 2..3 holds four values.
    {"TieGoesToTheRunHoldingMore", {3, 1, 2, 2, 3}, 60, ValueRun{2, 3, 4}},
    {"OneValue", {4, 4, 4, 4}, 90, ValueRun{4, 4, 4}},
    {"OneDraw", {137}, 90, ValueRun{137, 137, 1}},
    // 90 % of seven values is 6.3: seven are needed.
    {"ShareRoundsUpToWholeValues", {10, 11, 12, 13, 14, 15, 40}, 90, ValueRun{10, 40, 7}},
    {"ShareBelowOneTakesOneValue", {9, 5, 7}, 0, ValueRun{5, 5, 1}},
    {"ShareAboveAllTakesAll", {9, 5, 7}, 250, ValueRun{5, 9, 3}},
    {"NoValues", {}, 90, std::nullopt},
};

TEST(NarrowestRunTest, CoversTheShareWithTheNarrowestRun) {
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NarrowestRun(c.values, c.percent), c.expected);
    }
}

class RangeFromHistoryTest : public ::testing::Test {
  protected:
    TestDatabase database;
    SQLite::Database& db = database.db();
    NoYield yield;

    // A first draw, then ten whose sums are 52, 54, ..., 68 and 72, each with four odd numbers.
    void StoreDraws() {
        // This draw precedes the others and is not counted: eleven stored draws give draws == 10.
        // The first sum traced is 14+1+3+5+7+10+12 = 52.
        database.AddDraw(2006000, {1, 2, 3, 4, 5, 6, 7}, 8);
        const int last[] = {14, 16, 18, 20, 22, 24, 26, 28, 30, 34};
        for (int i = 0; i < 10; ++i)
            database.AddDraw(2006001 + i, {last[i], 1, 3, 5, 7, 10, 12}, 8);
    }
    // Defaults are the latest 100 draws and a 90 % share.
    RangesFromHistory Set(std::vector<int> conditions, int drawCount = 100, int percent = 90) {
        return SetRangesFromHistory(db, conditions, drawCount, percent, yield);
    }
};

// At 90 % nine of the ten sums are needed. 52..68 (width 16) is narrower than 54..72 (width 18).
// At 100 % all ten give 52..72. For the latest three at 60 %, two are needed, and 66..68 beats
// 68..72.
TEST_F(RangeFromHistoryTest, SetsTheRangeAsTheEditorWouldHaveSetIt) {
    StoreDraws();
    const RangesFromHistory sum = Set({1});
    EXPECT_EQ(sum.draws, 10);
    ASSERT_EQ(sum.ranges.size(), 1u);
    EXPECT_EQ(sum.ranges[0].run, (ValueRun{52, 68, 9}));
    EXPECT_TRUE(sum.ranges[0].applied);
    EXPECT_EQ(DescribeCondition(db, 1), "52≤值≤68");

    EXPECT_EQ(Set({1}, 100, 100).ranges[0].run, (ValueRun{52, 72, 10}));
    EXPECT_EQ(DescribeCondition(db, 1), "52≤值≤72");
    // The latest three: 66, 68, 72.
    EXPECT_EQ(Set({1}, 3, 60).ranges[0].run, (ValueRun{66, 68, 2}));
    EXPECT_EQ(DescribeCondition(db, 1), "66≤值≤68");
}

// Each condition's description must match the run it reports: a single value when lower equals
// upper, otherwise the range form.
TEST_F(RangeFromHistoryTest, AllFifteenAtOnce) {
    StoreDraws();
    std::vector<int> all;
    for (int n = 1; n <= 15; ++n) all.push_back(n);
    const RangesFromHistory result = Set(all);
    ASSERT_EQ(result.ranges.size(), 15u);
    for (const HistoryRange& range : result.ranges) {
        SCOPED_TRACE(range.condition);
        EXPECT_TRUE(range.applied);
        const ValueRun& run = range.run;
        EXPECT_EQ(DescribeCondition(db, range.condition),
                  run.lower == run.upper
                      ? std::to_string(run.lower)
                      : std::to_string(run.lower) + "≤值≤" + std::to_string(run.upper));
    }
    EXPECT_EQ(DescribeCondition(db, 3), "4");   // every draw has four odd numbers
    EXPECT_EQ(DescribeCondition(db, 13), "0");  // no custom zone has a member
}

// Condition 3's only value, 4, has no row once 3004 is deleted. Its run is reported but not
// applied, and the earlier setting stays. Condition 1 in the same call is still applied.
TEST_F(RangeFromHistoryTest, ARunWithoutStoredValuesLeavesTheSettingAlone) {
    StoreDraws();
    SetConditionRange(db, 3, 2, 5, RangeMode::Replace, yield);
    db.exec("DELETE FROM 参数表 WHERE 参数=3004");
    const std::string before = DescribeCondition(db, 3);

    const RangesFromHistory result = Set({3, 1});

    ASSERT_EQ(result.ranges.size(), 2u);
    EXPECT_EQ(result.ranges[0].run, (ValueRun{4, 4, 10}));
    EXPECT_FALSE(result.ranges[0].applied);
    EXPECT_EQ(DescribeCondition(db, 3), before);
    EXPECT_TRUE(result.ranges[1].applied);
}

// A single stored draw gives no counted draws and no ranges, so the sum keeps its default 28..224.
// A transaction left open on the same connection makes the call report writeInProgress and set
// nothing.
TEST_F(RangeFromHistoryTest, NothingIsSetWithoutDrawsOrWhileALongStepWrites) {
    database.AddDraw(2005999, {1, 2, 3, 4, 5, 6, 7}, 8);
    const RangesFromHistory alone = Set({1});
    EXPECT_EQ(alone.draws, 0);
    EXPECT_TRUE(alone.ranges.empty());
    EXPECT_EQ(DescribeCondition(db, 1), "28≤值≤224");

    StoreDraws();
    db.exec("BEGIN");
    const RangesFromHistory waiting = Set({1, 2});
    db.exec("ROLLBACK");
    EXPECT_TRUE(waiting.writeInProgress);
    EXPECT_TRUE(waiting.ranges.empty());
    EXPECT_EQ(DescribeCondition(db, 1), "28≤值≤224");
}

}  // namespace
}  // namespace quorvex::testing
