/*
 * Checks that removing a stored draw leaves the history as if that draw had never been saved. The
 * parameterised cases save twenty-five generated draws into two states, one with and one without
 * the chosen draw, remove it from the first and compare full dumps, so the recounted statistics of
 * later draws must match too. Fixture cases start from the same draws and check a missing issue,
 * an open transaction and sabotaged writes, each of which must leave rows and transaction state as
 * they were. Further cases remove damaged issues and replay an online update around a mistyped
 * one.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "HistoryTestState.h"
#include "history/OnlineUpdate.h"
#include "history/ReadDraw.h"
#include "history/RemoveDraw.h"
#include "history/SaveDraw.h"
#include "history/UpdateText.h"
#include "store/LatestIssue.h"

namespace quorvex {
namespace {

using testing::HistoryTestState;

struct Draw {
    IssueNo issue;
    DrawNumbers numbers;
};

// Twenty-five draws over a year's end (2006150..2006153, then 2007001..), so the draws
// after a removed one are the next stored ones rather than the next issue numbers.
std::vector<Draw> TwentyFiveDraws() {
    // Seed 42 makes both states of a case get identical draws.
    std::mt19937 random(42);
    std::vector<Draw> draws;
    for (int i = 0; i < 25; ++i) {
        std::array<int, kHighestNumber> pool{};
        std::iota(pool.begin(), pool.end(), kLowestNumber);
        std::shuffle(pool.begin(), pool.end(), random);
        // Indexes 0..3 give 2006150..2006153 and 4..24 give 2007001..2007021, e.g. index 12 is
        // 2007009.
        Draw draw{i < 4 ? 2006150 + i : 2007001 + (i - 4), {}};
        std::copy_n(pool.begin(), kDrawNumberCount, draw.numbers.begin());
        draws.push_back(draw);
    }
    return draws;
}

void SaveInOrder(HistoryTestState& state, const std::vector<Draw>& draws) {
    // A failed ASSERT here returns from this helper only, not from the calling test.
    for (const Draw& draw : draws) ASSERT_TRUE(SaveDraw(state.context, draw.issue, draw.numbers));
    // As the custom-zone recount leaves the rows, counting the special number too: a
    // removal has no reason to touch them.
    state.db().exec("UPDATE 历史记录 SET 自定义区间I=8");
}

struct RemovalCase {
    const char* name;
    int removed;  // index into TwentyFiveDraws()
    // Whether the rows after the removed draw carry different statistics once it is gone; checked
    // before removing, so each case does exercise the recount.
    bool laterStatisticsChange;
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoveDrawStatistics : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveDrawStatistics, LeavesTheHistoryAsIfTheDrawHadNeverBeenStored) {
    const RemovalCase& c = GetParam();
    std::vector<Draw> draws = TwentyFiveDraws();
    HistoryTestState removing;
    SaveInOrder(removing, draws);
    const IssueNo removed = draws[c.removed].issue;
    // The second state is saved without the draw and gives the expected history.
    draws.erase(draws.begin() + c.removed);
    HistoryTestState neverStored;
    SaveInOrder(neverStored, draws);

    std::vector<std::string> withoutTheRow = removing.HistoryDump();
    // Dropping only the removed row matches the never-stored history exactly when no later
    // statistics depend on it, which the assertion pins to the case's flag.
    withoutTheRow.erase(withoutTheRow.begin() + c.removed);
    ASSERT_EQ(withoutTheRow != neverStored.HistoryDump(), c.laterStatisticsChange);
    // Calls left by the saves are cleared so only the removal's calls are compared.
    removing.grid.calls.clear();

    EXPECT_EQ(RemoveDraw(removing.context, removed), RemoveDrawOutcome::Removed);

    EXPECT_EQ(removing.HistoryDump(), neverStored.HistoryDump());
    EXPECT_EQ(removing.grid.calls, (std::vector<std::string>{"reload", "reload"}));
    // SQLite reports autocommit only with no transaction open, so true means the removal ended its
    // own transaction.
    EXPECT_TRUE(sqlite3_get_autocommit(removing.db().getHandle())) << "a transaction was left open";
}

// Index 20 is 2007017 with four draws after it; index 24, the latest, leaves no later row to
// recount.
INSTANTIATE_TEST_SUITE_P(Positions, RemoveDrawStatistics,
                         ::testing::Values(RemovalCase{"Oldest", 0, true},
                                           RemovalCase{"LastOfItsYear", 3, true},
                                           RemovalCase{"Middle", 12, true},
                                           RemovalCase{"FewerThanNineAfterIt", 20, true},
                                           RemovalCase{"Latest", 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class RemoveDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const Draw& draw : TwentyFiveDraws())
            ASSERT_TRUE(SaveDraw(state_.context, draw.issue, draw.numbers));
        // Snapshot after the saves; the tests compare against it to show nothing changed.
        before_ = state_.HistoryDump();
        state_.grid.calls.clear();
    }

    HistoryTestState state_;
    std::vector<std::string> before_;
};

TEST_F(RemoveDrawTest, AnIssueThatIsNotStoredChangesNothing) {
    // 2006154 lies between the stored 2006153 and 2007001, so it looks plausible but is absent.
    EXPECT_EQ(RemoveDraw(state_.context, 2006154), RemoveDrawOutcome::NotStored);
    EXPECT_EQ(state_.HistoryDump(), before_);
    EXPECT_TRUE(sqlite3_get_autocommit(state_.db().getHandle()));
}

// The removal would join the step's transaction and be undone with it.
TEST_F(RemoveDrawTest, IsRefusedWhileALongStepHoldsATransaction) {
    state_.db().exec("BEGIN");
    EXPECT_EQ(RemoveDraw(state_.context, 2007001), RemoveDrawOutcome::WriteInProgress);
    state_.db().exec("COMMIT");

    EXPECT_EQ(state_.HistoryDump(), before_);
    // A refused removal makes no grid call at all, unlike a failed one, which ends on the record
    // view.
    EXPECT_TRUE(state_.grid.calls.empty());
}

struct FailureCase {
    const char* name;
    const char* sabotage;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoveDrawFailure : public RemoveDrawTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoveDrawFailure, LeavesTheHistoryAsItWas) {
    // The sabotage runs before the snapshot, so before_ already includes any row it changed.
    state_.db().exec(GetParam().sabotage);
    before_ = state_.HistoryDump();

    EXPECT_EQ(RemoveDraw(state_.context, 2007001), RemoveDrawOutcome::Failed);

    EXPECT_EQ(state_.HistoryDump(), before_);
    ASSERT_FALSE(state_.grid.calls.empty());
    EXPECT_EQ(state_.grid.calls.back(), "show record");
    EXPECT_TRUE(sqlite3_get_autocommit(state_.db().getHandle())) << "a transaction was left open";
}

// 2007005 comes after the removed 2007001, so its recount meets 36, which no zone holds, and the
// whole removal must roll back.
INSTANTIATE_TEST_SUITE_P(
    Failures, RemoveDrawFailure,
    ::testing::Values(
        FailureCase{"RowRefused",
                    "CREATE TRIGGER refuse_delete BEFORE DELETE ON 历史记录 "
                    "BEGIN SELECT RAISE(ABORT, 'delete refused'); END"},
        // The row is gone by the time a later draw's statistics are refused.
        FailureCase{"LaterStatisticsRefused",
                    "CREATE TRIGGER refuse_statistics BEFORE UPDATE OF 温度值 ON 历史记录 "
                    "BEGIN SELECT RAISE(ABORT, 'statistics refused'); END"},
        FailureCase{"LaterNumberInNoZone", "UPDATE 历史记录 SET 号码3=36 WHERE 总期数=2007005"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedRemovalCase {
    const char* name;
    std::vector<std::int64_t> damaged;  // stored after 2019151..2019153
    std::int64_t removed;
    std::optional<std::int64_t> left;  // the damaged issue still named afterwards
};

void PrintTo(const DamagedRemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoveDamagedIssue : public ::testing::TestWithParam<DamagedRemovalCase> {};

// The grid's removal is how the player is told to take a damaged row back.
TEST_P(RemoveDamagedIssue, RemovesTheRowAndTheHistoryNamesTheNextIssueAgain) {
    const DamagedRemovalCase& c = GetParam();
    HistoryTestState state;
    for (IssueNo issue : {2019151, 2019152, 2019153})
        ASSERT_TRUE(SaveDraw(state.context, issue, {1, 2, 3, 4, 5, 6, 7, 8}));
    // Damaged rows go in after the real draws with only their numbers and 已完成 set.
    for (const std::int64_t issue : c.damaged) state.StoreDamagedDraw(issue);
    // Kept to show that removing a damaged row does not recount the last real draw.
    const auto lastStatistics = state.Statistics(2019153);

    EXPECT_EQ(ReadStoredDraw(state.db(), c.removed), (DrawNumbers{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(RemoveDraw(state.context, c.removed), RemoveDrawOutcome::Removed);

    EXPECT_EQ(ReadStoredDraw(state.db(), c.removed), std::nullopt);
    const ComingIssue coming = ReadComingIssue(state.db());
    EXPECT_EQ(coming.damaged, c.left);
    // With no damage left the coming issue is 2019153 + 1 = 2019154; while one remains, next is 0.
    EXPECT_EQ(coming.next, c.left ? 0 : 2019154);
    EXPECT_EQ(state.Statistics(2019153), lastStatistics);
}

// OneOfTwo removes 2147483647 and leaves 3000000000, so the history still names that one.
INSTANTIATE_TEST_SUITE_P(
    Issues, RemoveDamagedIssue,
    ::testing::Values(
        DamagedRemovalCase{"LargestIssueNo", {2'147'483'647}, 2'147'483'647, std::nullopt},
        DamagedRemovalCase{"BeyondThirtyTwoBits", {3'000'000'000}, 3'000'000'000, std::nullopt},
        DamagedRemovalCase{"Zero", {0}, 0, std::nullopt},
        DamagedRemovalCase{"Negative", {-5}, -5, std::nullopt},
        DamagedRemovalCase{
            "OneOfTwo", {2'147'483'647, 3'000'000'000}, 2'147'483'647, 3'000'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

// A digit too many in the issue box made 20191544 the latest issue, so the online update
// searched near it and found none of the real draws until it was removed.
TEST(RemoveDrawRecoveryTest, TheOnlineUpdateFindsTheRealDrawsOnceAMistypedIssueIsRemoved) {
    HistoryTestState state;
    // 20191544 is saved as the latest, so the update window runs 20191534..20194544 and misses
    // 2019154..2019156.
    for (IssueNo issue : {2019151, 2019152, 2019153, 20191544})
        ASSERT_TRUE(SaveDraw(state.context, issue, {1, 2, 3, 4, 5, 6, 7, 8}));
    const std::string text = NormaliseUpdateText(
        "开奖公告\n"
        "2019154 03 11 17 22 28 31 35 09\n"
        "2019155 01 05 09 14 19 27 33 20\n"
        "2019156 02 04 06 08 10 12 14 16\n");
    ASSERT_EQ(ApplyUpdateText(state.context, text).outcome, UpdateOutcome::FoundNoDraw);

    // Once it is removed, 2019153 is latest again and the window 2019143..2022153 takes all three
    // draws.
    ASSERT_EQ(RemoveDraw(state.context, 20191544), RemoveDrawOutcome::Removed);
    const OnlineUpdateResult result = ApplyUpdateText(state.context, text);

    EXPECT_EQ(result.outcome, UpdateOutcome::Stored);
    EXPECT_EQ(result.found, 3);
    EXPECT_EQ(state.Numbers(2019156), (std::array<int, 8>{2, 4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(state.Numbers(20191544), std::nullopt);
}

}  // namespace
}  // namespace quorvex
