/*
 * Checks that saving one draw stores its eight numbers and a row of fifteen statistics flagged
 * "Y". The statistics are measured against the stored draws before it and the zone letters, and
 * later draws are measured again when an earlier one changes. Each test builds a fresh
 * HistoryTestState, fills its database and zone table, and calls SaveDraw or ComputeDrawStatistics
 * through the state's context. It then reads the rows back and checks the calls the grid recorded.
 * A failed save must leave the history dump unchanged, leave no transaction open and end on "show
 * record".
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <ostream>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "HistoryTestState.h"
#include "history/DrawStatistics.h"
#include "history/SaveDraw.h"

namespace quorvex {
namespace {

using testing::HistoryTestState;

// A row written straight into the database for a case to start from, with the special number kept
// apart from the seven basic ones.
struct StoredDraw {
    IssueNo issue;
    std::array<int, 7> basic;
    int special;
};

struct ZoneLetter {
    int number;
    int column;
    const char* letter;
};

// 和值 跨度 奇数 AC值 邻号 重号 温度值 连号 区间A..D 自定义区间I..III
using Statistics = std::array<int, 15>;

// The fifteen expected values follow the column list above, in the same order.
struct StatisticsCase {
    const char* name;
    std::vector<StoredDraw> stored;
    std::vector<ZoneLetter> letters;
    IssueNo issue;
    DrawNumbers numbers;
    Statistics expected;
};

void PrintTo(const StatisticsCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveDrawStatistics : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(SaveDrawStatistics, StoresTheDrawWithItsStatistics) {
    const StatisticsCase& c = GetParam();
    HistoryTestState state;
    for (const auto& draw : c.stored) state.database.AddDraw(draw.issue, draw.basic, draw.special);
    for (const auto& zone : c.letters) state.zones(zone.number, zone.column) = zone.letter;

    ASSERT_TRUE(SaveDraw(state.context, c.issue, c.numbers));

    EXPECT_EQ(state.Numbers(c.issue), c.numbers);
    EXPECT_EQ(state.Statistics(c.issue), std::make_pair(c.expected, std::string("Y")));
    // This is the whole sequence a successful save leaves on the grid: reload, show the record,
    // reload again.
    EXPECT_EQ(state.grid.calls, (std::vector<std::string>{"reload", "show record", "reload"}));
}

constexpr auto kBase = NumberZones::kBaseZone;
constexpr auto kCustom = NumberZones::kCustomZone;

// Temperature looks back nine draws, so 2006030..2006032 fall just outside the window. 2006041 is
// also the previous draw: it shares 15 (重号 1), and its 06 and 09 lie next to 05 and 10 (邻号 2). Its
// special number 10 adds nothing to the temperature, which stays 8 + 1 = 9.
std::vector<StoredDraw> IssuesBefore2006042() {
    std::vector<StoredDraw> draws;
    // Outside the window of 2006042: would add 7 each to its temperature.
    for (IssueNo issue = 2006030; issue <= 2006032; ++issue)
        draws.push_back({issue, {5, 10, 15, 20, 25, 30, 35}, 1});
    for (IssueNo issue = 2006033; issue <= 2006040; ++issue)
        draws.push_back({issue, {5, 11, 16, 21, 26, 31, 34}, 2});
    draws.push_back({2006041, {6, 9, 15, 22, 27, 32, 33}, 10});
    return draws;
}

INSTANTIATE_TEST_SUITE_P(
    Draws, SaveDrawStatistics,
    ::testing::Values(
        // Without a previous draw, row 1 is all zeros: only 01 is next to one of its cells.
        StatisticsCase{"FirstDrawWith01",
                       {},
                       {},
                       2006001,
                       {1, 3, 10, 19, 28, 33, 35, 8},
                       {129, 34, 5, 13, 1, 0, 0, 0, 2, 1, 1, 3, 0, 0, 0}},
        StatisticsCase{"FirstDrawWithout01",
                       {},
                       {},
                       2006001,
                       {5, 10, 15, 20, 25, 30, 35, 1},
                       {140, 30, 4, 6, 0, 0, 0, 0, 1, 2, 2, 2, 0, 0, 0}},
        // The window holds 2006033..2006041: 05 is in eight of them, 15 in one.
        StatisticsCase{"NinePreviousDraws",
                       IssuesBefore2006042(),
                       {},
                       2006042,
                       {5, 10, 15, 20, 25, 30, 35, 1},
                       {140, 30, 4, 6, 2, 1, 9, 0, 1, 2, 2, 2, 0, 0, 0}},
        StatisticsCase{"Descending",
                       {{2006001, {1, 3, 10, 19, 28, 33, 35}, 8}},
                       {},
                       2006002,
                       {35, 34, 33, 32, 31, 30, 29, 8},
                       {224, 6, 4, 6, 3, 2, 2, 0, 0, 0, 0, 7, 0, 0, 0}},
        StatisticsCase{"Ascending",
                       {{2006001, {1, 3, 10, 19, 28, 33, 35}, 8}},
                       {},
                       2006002,
                       {29, 30, 31, 32, 33, 34, 35, 8},
                       {224, 6, 4, 6, 3, 2, 2, 6, 0, 0, 0, 7, 0, 0, 0}},
        // Letters compare exactly ("b" and "E" count nowhere); the special number 08 is
        // not counted.
        StatisticsCase{"ZoneLetters",
                       {},
                       {{1, kCustom, "A"},
                        {3, kCustom, "A"},
                        {10, kCustom, "B"},
                        {19, kCustom, "b"},
                        {8, kCustom, "C"},
                        {28, kBase, "E"}},
                       2006001,
                       {1, 3, 10, 19, 28, 33, 35, 8},
                       {129, 34, 5, 13, 1, 0, 0, 0, 2, 1, 1, 2, 2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Overwriting 2006001 replaces its row instead of adding one. The new statistics show 重号 and 邻号 of
// 0 because no other draw precedes it.
TEST(SaveDrawTest, OverwritesAStoredIssueInPlace) {
    HistoryTestState state;
    ASSERT_TRUE(SaveDraw(state.context, 2006001, {1, 3, 10, 19, 28, 33, 35, 8}));
    ASSERT_TRUE(SaveDraw(state.context, 2006001, {35, 34, 33, 32, 31, 30, 29, 1}));

    EXPECT_EQ(state.HistoryDump().size(), 1u);
    EXPECT_EQ(state.Numbers(2006001), (std::array<int, 8>{35, 34, 33, 32, 31, 30, 29, 1}));
    EXPECT_EQ(state.Statistics(2006001),
              std::make_pair(Statistics{224, 6, 4, 6, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0},
                             std::string("Y")));
}

// An empty sabotage string means the draw must fail on its own, with no SQL run first.
struct FailureCase {
    const char* name;
    const char* sabotage;  // SQL run before the save, if any
    IssueNo issue;
    DrawNumbers numbers;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveDrawFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveDrawFailure, LeavesTheHistoryAsItWas) {
    const FailureCase& c = GetParam();
    HistoryTestState state;
    // These two draws give the failing save a stored row to overwrite (2006042) and a later draw
    // to measure again (saving 2006041 rewrites 2006042's statistics).
    ASSERT_TRUE(SaveDraw(state.context, 2006041, {6, 9, 15, 22, 27, 32, 33, 10}));
    ASSERT_TRUE(SaveDraw(state.context, 2006042, {5, 10, 15, 20, 25, 30, 35, 1}));
    if (*c.sabotage != '\0') state.db().exec(c.sabotage);
    const std::vector<std::string> before = state.HistoryDump();
    // Clearing the calls means only the failing save's calls are checked below.
    state.grid.calls.clear();

    EXPECT_FALSE(SaveDraw(state.context, c.issue, c.numbers));

    EXPECT_EQ(state.HistoryDump(), before);
    ASSERT_FALSE(state.grid.calls.empty());
    EXPECT_EQ(state.grid.calls.back(), "show record");
    // sqlite3_get_autocommit is nonzero only when no transaction is open, so every failure path
    // must end the transaction it began.
    EXPECT_TRUE(sqlite3_get_autocommit(state.db().getHandle())) << "a transaction was left open";
}

// Statistics are written by an UPDATE of the row, so this trigger fails a save after its numbers
// are in, whether the issue is new or already stored.
constexpr const char* kRefuseStatistics =
    "CREATE TRIGGER refuse_statistics BEFORE UPDATE OF 和值 ON 历史记录 "
    "BEGIN SELECT RAISE(ABORT, 'statistics refused'); END";

// NumberInNoZone needs no sabotage, since 36 has no zone. RemeasureOfALaterDraw saves 2006041, and
// only the rewrite of 2006042's 温度值 is refused, which must still take back 2006041's own row.
INSTANTIATE_TEST_SUITE_P(
    Failures, SaveDrawFailure,
    ::testing::Values(
        FailureCase{
            "StatisticsOfANewIssue", kRefuseStatistics, 2006043, {3, 11, 17, 22, 28, 31, 35, 9}},
        FailureCase{
            "StatisticsOfAStoredIssue", kRefuseStatistics, 2006042, {3, 11, 17, 22, 28, 31, 35, 9}},
        FailureCase{"NumberInNoZone", "", 2006043, {3, 11, 17, 22, 28, 31, 36, 9}},
        FailureCase{"RemeasureOfALaterDraw",
                    "CREATE TRIGGER refuse_later BEFORE UPDATE OF 温度值 ON 历史记录 "
                    "WHEN OLD.总期数=2006042 BEGIN SELECT RAISE(ABORT, 'later refused'); END",
                    2006041,
                    {3, 11, 17, 22, 28, 31, 35, 9}},
        FailureCase{"RowRefused",
                    "CREATE TRIGGER refuse_rows BEFORE INSERT ON 历史记录 "
                    "BEGIN SELECT RAISE(ABORT, 'row refused'); END",
                    2006043,
                    {3, 11, 17, 22, 28, 31, 35, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeDrawStatisticsTest, MeasuresEachDrawOfARangeAgainstItsOwnPredecessors) {
    HistoryTestState state;
    state.database.AddDraw(2006153, {1, 2, 3, 4, 5, 6, 7}, 8);
    state.database.AddDraw(2007001, {10, 11, 12, 13, 14, 15, 16}, 17);
    state.database.AddDraw(2007002, {10, 20, 21, 22, 23, 24, 25}, 26);

    // For 2007002 (10, 20..25) against 2007001 (10..16): sum 145, span 15, 重号 1 from 10, 邻号 1
    // because 10 lies beside 11, and 连号 5 from 20-21 through 24-25. Unlike SaveDraw, this makes no
    // reload calls.
    ComputeDrawStatistics(state.context, 2006153, 2007002);

    // 2007001 is the draw before 2007002 although their issues are not consecutive.
    EXPECT_EQ(state.Statistics(2007002),
              std::make_pair(Statistics{145, 15, 3, 11, 1, 1, 1, 5, 0, 1, 6, 0, 0, 0, 0},
                             std::string("Y")));
    EXPECT_EQ(state.Statistics(2007001).first[5], 0);  // 重号 against 2006153
    EXPECT_EQ(state.grid.calls, (std::vector<std::string>{"show record"}));
}

// A draw typed in below the latest stored one, or a stored one corrected, leaves every draw
// with the statistics it would have had if the history had been typed in issue order.
TEST(SaveDrawTest, ADrawSavedBelowTheLatestMeasuresTheLaterDrawsAgain) {
    constexpr IssueNo kFirst = 2006001;
    constexpr int kDraws = 16;
    constexpr IssueNo kBelow = kFirst + 4;  // eleven draws follow it
    // A fixed seed gives the same draws on every run. Each draw takes the first eight numbers of a
    // shuffle of 1..35, so all eight, the special included, are distinct.
    std::mt19937 random(11);
    std::vector<int> pool(35);
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<DrawNumbers> draws;
    for (int i = 0; i < kDraws; ++i) {
        std::shuffle(pool.begin(), pool.end(), random);
        DrawNumbers numbers{};
        std::copy_n(pool.begin(), numbers.size(), numbers.begin());
        draws.push_back(numbers);
    }
    HistoryTestState inOrder;
    for (int i = 0; i < kDraws; ++i) ASSERT_TRUE(SaveDraw(inOrder.context, kFirst + i, draws[i]));

    // "typed in later" leaves kBelow out while filling, and "corrected" first stores 1..8 under
    // it. Both then save kBelow's true draw last.
    const struct {
        const char* name;
        std::optional<DrawNumbers> storedFirst;  // nullopt: the issue is missing at first
    } cases[] = {{"typed in later", std::nullopt},
                 {"corrected", DrawNumbers{1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryTestState state;
        for (int i = 0; i < kDraws; ++i) {
            const IssueNo issue = kFirst + i;
            if (issue == kBelow && !c.storedFirst) continue;
            ASSERT_TRUE(
                SaveDraw(state.context, issue, issue == kBelow ? *c.storedFirst : draws[i]));
        }
        // If the two histories already matched, the final comparison would prove nothing.
        ASSERT_NE(state.HistoryDump(), inOrder.HistoryDump());

        ASSERT_TRUE(SaveDraw(state.context, kBelow, draws[kBelow - kFirst]));

        EXPECT_EQ(state.HistoryDump(), inOrder.HistoryDump());
    }
}

}  // namespace
}  // namespace quorvex
