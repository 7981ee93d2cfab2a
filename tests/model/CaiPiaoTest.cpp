#include <gtest/gtest.h>

#include "model/CaiPiao.h"

namespace quorvex {
namespace {

// Rows below the previous draw that would change both counts if they were looked at.
constexpr TicketNumbers kOlderDrawTouchingEverything = {5, 6, 11, 14, 16, 34, 36};

struct PreviousDrawCase {
    const char* name;
    TicketNumbers measured;
    TicketNumbers previous;  // row 1
    std::int32_t repeats;
    std::int32_t neighbours;
};

const PreviousDrawCase kPreviousDrawCases[] = {
    // 05 is repeated and has 06 beside it; 15 is repeated with nothing one away.
    {"RepeatIsNeighbourOnlyWithAnotherOneAway",
     {5, 10, 15, 20, 25, 30, 35},
     {5, 6, 11, 21, 26, 31, 15},
     2,
     5},
    {"SameSpreadDraw", {5, 10, 15, 20, 25, 30, 35}, {5, 10, 15, 20, 25, 30, 35}, 7, 0},
    {"SameRunDraw", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, 7, 7},
    // 03 lies next to both 02 and 04 and still counts once.
    {"NeighbourOfTwoCountsOnce", {1, 3, 8, 12, 17, 23, 28}, {2, 4, 30, 31, 32, 33, 34}, 0, 2},
    // 0 + 1 = 1: an empty cell makes 01 a neighbour.
    {"EmptyPreviousRow", {1, 3, 8, 12, 17, 23, 28}, {0, 0, 0, 0, 0, 0, 0}, 0, 1},
    {"NullCellAmongNumbers", {1, 3, 8, 12, 17, 23, 28}, {0, 12, 20, 25, 30, 33, 35}, 1, 1},
};

TEST(CaiPiaoTest, RepeatsAndNeighboursLookOnlyAtThePreviousDraw) {
    for (const auto& c : kPreviousDrawCases) {
        SCOPED_TRACE(c.name);
        HistoryWindow recentDraws;
        recentDraws.SetRow(0, c.measured);
        recentDraws.SetRow(1, c.previous);
        for (int row = 2; row < HistoryWindow::kRows; ++row)
            recentDraws.SetRow(row, kOlderDrawTouchingEverything);
        CaiPiao caiPiao;
        caiPiao.SetHistoryRcord(recentDraws);
        EXPECT_EQ(caiPiao.ChongHaoGeSu(), c.repeats);
        EXPECT_EQ(caiPiao.LinHaoGeSu(), c.neighbours);
    }
}

TEST(CaiPiaoTest, TemperatureCountsAtMostTheTenRowsOfTheWindow) {
    HistoryWindow recentDraws;
    recentDraws.SetRow(0, {1, 2, 3, 4, 5, 6, 7});
    recentDraws.SetRow(1, {7, 6, 5, 4, 3, 2, 1});
    // 01 twice in a row still makes one (number, draw) pair.
    for (int row = 2; row < HistoryWindow::kRows; ++row)
        recentDraws.SetRow(row, {1, 1, 20, 21, 22, 23, 24});
    CaiPiao caiPiao;
    caiPiao.SetHistoryRcord(recentDraws);

    const struct {
        std::int32_t loadedDraws;
        std::int32_t temperature;
    } cases[] = {{-1, 0}, {0, 0}, {1, 7}, {2, 8}, {9, 15}, {10, 16}, {12, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadedDraws);
        EXPECT_EQ(caiPiao.TemperatureN(c.loadedDraws), c.temperature);
    }
}

TEST(CaiPiaoTest, AssigningTheWindowKeepsACopyAndInvalidatesTheKillCounts) {
    CaiPiao caiPiao;
    EXPECT_FALSE(caiPiao.HistoryLoaded());
    caiPiao.SetReady(true);

    HistoryWindow recentDraws;
    recentDraws.SetRow(0, {1, 2, 3, 4, 5, 6, 7});
    caiPiao.SetHistoryRcord(recentDraws);
    recentDraws.SetRow(0, {29, 30, 31, 32, 33, 34, 35});

    EXPECT_TRUE(caiPiao.HistoryLoaded());
    EXPECT_FALSE(caiPiao.Ready());
    EXPECT_EQ(caiPiao.HeZhi(), 28);
    EXPECT_EQ(caiPiao.HistoryRcord().Row(0), (TicketNumbers{1, 2, 3, 4, 5, 6, 7}));
}

class CountingYield final : public Yield {
  public:
    int pumps = 0;
    bool Pump() override {
        ++pumps;
        return false;
    }
};

constexpr int kFormulas = 8988;

CaiPiao KillCountsFor(const TicketNumbers& previousDraw, IssueNo target) {
    HistoryWindow recentDraws;
    recentDraws.SetRow(1, previousDraw);
    CaiPiao caiPiao;
    caiPiao.curQS = target;
    caiPiao.beginBit = 1;
    caiPiao.SetHistoryRcord(recentDraws);
    return caiPiao;
}

TEST(KillCountTest, NumbersOutsideTheGameHaveNoCount) {
    CaiPiao caiPiao = KillCountsFor({3, 8, 15, 21, 27, 30, 34}, 2007003);
    CountingYield yield;
    EXPECT_EQ(caiPiao.KillCOUNT(0, yield), -1);
    EXPECT_EQ(caiPiao.KillCOUNT(36, yield), -1);
    EXPECT_EQ(yield.pumps, 0);
    EXPECT_FALSE(caiPiao.Ready());
}

TEST(KillCountTest, TallyIsComputedOncePerAssignment) {
    CaiPiao caiPiao = KillCountsFor({3, 8, 15, 21, 27, 30, 34}, 2007003);
    CountingYield yield;
    std::array<std::int32_t, kHighestNumber> first{};
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        first[n - 1] = caiPiao.KillCOUNT(n, yield);
    EXPECT_EQ(yield.pumps, kFormulas);
    EXPECT_TRUE(caiPiao.Ready());
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        EXPECT_EQ(caiPiao.KillCOUNT(n, yield), first[n - 1]);
    EXPECT_EQ(yield.pumps, kFormulas);

    caiPiao.SetHistoryRcord(caiPiao.HistoryRcord());
    EXPECT_FALSE(caiPiao.Ready());
    caiPiao.KillCOUNT(1, yield);
    EXPECT_EQ(yield.pumps, 2 * kFormulas);
}

// The formulas rest on a generator written out in the code, so these figures hold on every
// machine and build; a change here changes every player's scores and flags.
TEST(KillCountTest, SameHistoryGivesTheSameTallyEverywhere) {
    CaiPiao caiPiao = KillCountsFor({3, 8, 15, 21, 27, 30, 34}, 2007003);
    NoYield yield;
    std::int32_t votes = 0;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) votes += caiPiao.KillCOUNT(n, yield);
    // About a fifth of the formulas name one of the seven numbers of the previous draw.
    EXPECT_EQ(votes, 1755);
    EXPECT_EQ(caiPiao.KillCOUNT(1, yield), 65);
    EXPECT_EQ(caiPiao.KillCOUNT(2, yield), 32);
    EXPECT_EQ(caiPiao.KillCOUNT(22, yield), 66);
    EXPECT_EQ(caiPiao.KillCOUNT(35, yield), 35);
}

TEST(KillCountTest, NothingIsCountedWithoutAPreviousDrawOrTarget) {
    NoYield yield;
    CaiPiao emptyRow = KillCountsFor({0, 0, 0, 0, 0, 0, 0}, 2007003);
    CaiPiao noTarget = KillCountsFor({3, 8, 15, 21, 27, 30, 34}, 0);
    CaiPiao noHistory;
    noHistory.curQS = 2007003;
    noHistory.beginBit = 1;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        EXPECT_EQ(emptyRow.KillCOUNT(n, yield), 0);
        EXPECT_EQ(noTarget.KillCOUNT(n, yield), 0);
        EXPECT_EQ(noHistory.KillCOUNT(n, yield), 0);
    }
    EXPECT_TRUE(emptyRow.Ready());
    EXPECT_FALSE(noTarget.Ready());
    EXPECT_FALSE(noHistory.Ready());

    // A tally of an earlier window is not read for one that cannot be counted.
    CaiPiao reused = KillCountsFor({3, 8, 15, 21, 27, 30, 34}, 2007003);
    ASSERT_EQ(reused.KillCOUNT(1, yield), 65);
    reused.curQS = 0;
    reused.SetHistoryRcord(reused.HistoryRcord());
    EXPECT_EQ(reused.KillCOUNT(1, yield), 0);
}

}  // namespace
}  // namespace quorvex
