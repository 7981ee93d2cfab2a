/*
 * Tests how the ten-row history window is filled, both from stored draws (LoadHistoryWindow) and
 * from draws held in memory (FillHistoryWindow). Each test first stains every cell, so it can tell
 * the rows a call wrote from the rows it left. Row 0 is never written. Rows 1..k get the draws
 * before the issue, newest first. Rows after k keep what they held, except that row 1 is cleared
 * when there are no earlier draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/HistoryWindow.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

// The highest number any test draw holds is 25 + 6 = 31, so a cell still holding 99 was never
// written.
constexpr std::int16_t kLeftOver = 99;

// Issues two apart, so that "the previous draws" can only mean stored rows, never issue - 1.
IssueNo IssueOf(int draw) {
    // For example, draw 25 is issue 2006050.
    return 2006000 + 2 * draw;
}

// Draw d holds d..d+6, so a row's first number names its draw; draw 24 is 24..30.
TicketNumbers NumbersOf(int draw) {
    return {draw, draw + 1, draw + 2, draw + 3, draw + 4, draw + 5, draw + 6};
}

void StoreDraws(testing::TestDatabase& database, int count) {
    for (int draw = 1; draw <= count; ++draw) {
        const TicketNumbers n = NumbersOf(draw);
        database.AddDraw(IssueOf(draw), {n[0], n[1], n[2], n[3], n[4], n[5], n[6]}, 35);
    }
}

HistoryWindow WindowLeftByEarlierUse() {
    HistoryWindow recentDraws;
    for (int row = 0; row < HistoryWindow::kRows; ++row)
        for (int column = 1; column <= HistoryWindow::kColumns; ++column)
            recentDraws(row, column) = kLeftOver;
    return recentDraws;
}

const TicketNumbers kLeftOverRow = {kLeftOver, kLeftOver, kLeftOver, kLeftOver,
                                    kLeftOver, kLeftOver, kLeftOver};

struct WindowCase {
    const char* name;
    int storedDraws;
    IssueNo issue;
    int k;
    int drawInRowOne;  // rows 1..k hold this draw and the ones before it
};

// Worked cases: for stored issue 25, rows 1..9 hold draws 24 down to 16. For an issue just after
// 25, rows 1..10 hold draws 25 down to 16. For issue 5, only draws 4..1 exist, so k is 4.
const WindowCase kWindowCases[] = {
    // A stored issue takes one of the ten places itself.
    {"StoredIssue", 25, IssueOf(25), 9, 24},
    {"IssueAfterTheLatest", 25, IssueOf(25) + 1, 10, 25},
    {"UnstoredIssueBetweenStoredOnes", 25, IssueOf(20) + 1, 10, 20},
    {"FewerDrawsThanPlaces", 25, IssueOf(5), 4, 4},
    {"ShortHistory", 3, IssueOf(3), 2, 2},
};

TEST(LoadHistoryWindowTest, FillsRowsOneToKWithTheMostRecentDrawFirst) {
    for (const auto& c : kWindowCases) {
        SCOPED_TRACE(c.name);
        testing::TestDatabase database;
        StoreDraws(database, c.storedDraws);
        HistoryWindow recentDraws = WindowLeftByEarlierUse();

        EXPECT_EQ(LoadHistoryWindow(database.db(), recentDraws, c.issue), c.k);

        EXPECT_EQ(recentDraws.Row(0), kLeftOverRow);
        for (int row = 1; row <= c.k; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            // Row r holds the draw r - 1 places before the one in row 1.
            EXPECT_EQ(recentDraws.Row(row), NumbersOf(c.drawInRowOne - (row - 1)));
        }
        for (int row = c.k + 1; row < HistoryWindow::kRows; ++row)
            EXPECT_EQ(recentDraws.Row(row), kLeftOverRow);
    }
}

// If no issue is stored at or before the requested one, the result is nullopt and even row 1 keeps
// its stain.
TEST(LoadHistoryWindowTest, NoStoredIssueAtOrBeforeFailsAndLeavesTheWindowAlone) {
    const struct {
        const char* name;
        int storedDraws;
        IssueNo issue;
    } cases[] = {{"EmptyHistory", 0, IssueOf(1)}, {"IssueBeforeTheOldest", 3, IssueOf(1) - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestDatabase database;
        StoreDraws(database, c.storedDraws);
        HistoryWindow recentDraws = WindowLeftByEarlierUse();

        EXPECT_EQ(LoadHistoryWindow(database.db(), recentDraws, c.issue), std::nullopt);

        for (int row = 0; row < HistoryWindow::kRows; ++row)
            EXPECT_EQ(recentDraws.Row(row), kLeftOverRow);
    }
}

// The oldest stored issue has nothing before it. The call returns 0 but clears row 1, so the
// previous draw reads as empty rather than as stale numbers. Any later stored draws are never
// used.
TEST(LoadHistoryWindowTest, OldestIssueClearsOnlyThePreviousDrawRow) {
    for (int storedDraws : {1, 4}) {
        SCOPED_TRACE(storedDraws);
        testing::TestDatabase database;
        StoreDraws(database, storedDraws);
        HistoryWindow recentDraws = WindowLeftByEarlierUse();

        EXPECT_EQ(LoadHistoryWindow(database.db(), recentDraws, IssueOf(1)), 0);

        EXPECT_EQ(recentDraws.Row(0), kLeftOverRow);
        EXPECT_EQ(recentDraws.Row(1), (TicketNumbers{}));
        for (int row = 2; row < HistoryWindow::kRows; ++row)
            EXPECT_EQ(recentDraws.Row(row), kLeftOverRow);
    }
}

TEST(LoadHistoryWindowTest, NullNumberReadsAsZero) {
    testing::TestDatabase database;
    StoreDraws(database, 2);
    // Blanks the third number of draw 1, which is the only draw before issue 2.
    database.db().exec("UPDATE 历史记录 SET 号码3=NULL WHERE 总期数=" + std::to_string(IssueOf(1)));
    HistoryWindow recentDraws;

    EXPECT_EQ(LoadHistoryWindow(database.db(), recentDraws, IssueOf(2)), 1);

    EXPECT_EQ(recentDraws.Row(1), (TicketNumbers{1, 2, 0, 4, 5, 6, 7}));
}

// Draws held in memory fill the window as the stored ones do for a later issue.
TEST(FillHistoryWindowTest, TakesTheLatestTenWithTheLastInRowOne) {
    for (int drawsBefore : {0, 3, 12}) {
        SCOPED_TRACE(drawsBefore);
        std::vector<TicketNumbers> draws;
        for (int draw = 1; draw <= drawsBefore; ++draw) draws.push_back(NumbersOf(draw));
        HistoryWindow recentDraws = WindowLeftByEarlierUse();

        const int k = FillHistoryWindow(recentDraws, draws);

        EXPECT_EQ(k, std::min(drawsBefore, 10));
        EXPECT_EQ(recentDraws.Row(0), kLeftOverRow);
        for (int row = 1; row <= k; ++row)
            EXPECT_EQ(recentDraws.Row(row), NumbersOf(drawsBefore + 1 - row));
        if (k == 0) {
            EXPECT_EQ(recentDraws.Row(1), (TicketNumbers{}));
        }
        // The check starts after row 1 even when k is 0, because row 1 was cleared in that case.
        for (int row = std::max(k, 1) + 1; row < HistoryWindow::kRows; ++row)
            EXPECT_EQ(recentDraws.Row(row), kLeftOverRow);
    }
}

}  // namespace
}  // namespace quorvex
