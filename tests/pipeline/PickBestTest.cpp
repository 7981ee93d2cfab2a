#include "pipeline/PickBest.h"

#include <gtest/gtest.h>

#include "PipelineFixture.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2006042;

// Sums and AC values: A = 120 and 15 (both bonuses), B = 41 and 12 (none), C = 46 and 13
// (none). Third numbers 3, 4, 5 give the base order A, B, C whatever the stored order.
const TicketNumbers kA = {1, 2, 3, 13, 32, 34, 35};
const TicketNumbers kB = {1, 2, 4, 5, 6, 7, 16};
const TicketNumbers kC = {1, 2, 5, 6, 7, 8, 17};

class PickBestTest : public PipelineFixture {
  protected:
    std::vector<int> Column(int LogRow::*member) {
        std::vector<int> values;
        for (const LogRow& row : Rows(kIssue)) values.push_back(row.*member);
        return values;
    }
};

TEST_F(PickBestTest, ScoresArePositionPlusBonuses) {
    AddTickets(kIssue, {kC, kB, kA});  // stored order C, B, A
    EXPECT_EQ(PickBest(context, 2, kIssue), 2);
    // Scores A 1+2 = 3, B 2, C 3: A and C tie, A is stored later, so C comes first.
    EXPECT_EQ(Column(&LogRow::pickMark), (std::vector<int>{3, -1, 3}));
    EXPECT_EQ(Column(&LogRow::serial), (std::vector<int>{1, 2, 2}));
}

TEST_F(PickBestTest, TiesGoToTheLowerId) {
    AddTickets(kIssue, {kA, kB, kC});
    EXPECT_EQ(PickBest(context, 1, kIssue), 1);
    EXPECT_EQ(Column(&LogRow::pickMark), (std::vector<int>{3, -1, -1}));
    EXPECT_EQ(Column(&LogRow::serial)[0], 1);
}

TEST_F(PickBestTest, AskingForAtLeastAllKeepsEverything) {
    AddTickets(kIssue, {kA, kB, kC});
    db.exec("UPDATE 日志表 SET 序号=序号+10");
    EXPECT_EQ(PickBest(context, 20, kIssue), 3);
    EXPECT_EQ(Column(&LogRow::pickMark), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Column(&LogRow::serial), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(PickBest(context, 5, kIssue + 1), 0);
}

TEST_F(PickBestTest, WantingNothingMarksEveryRow) {
    AddTickets(kIssue, {kA, kB, kC});
    EXPECT_EQ(PickBest(context, 0, kIssue), 0);
    EXPECT_EQ(Column(&LogRow::pickMark), (std::vector<int>{-1, -1, -1}));
}

// The base order puts the lowest scores first, so the tickets scored before a stop are the
// least likely to be picked: a stop while the tickets are read or scored writes nothing.
TEST_F(PickBestTest, AStopWhileReadingOrScoringLeavesTheTableAsItWas) {
    // The three rows are read with a pump each, then one pump per row scored.
    for (long stopAt : {1, 3, 4, 5}) {
        SCOPED_TRACE(stopAt);
        db.exec("DELETE FROM 日志表");
        AddTickets(kIssue, {kA, kB, kC});
        yield.pumps = 0;
        yield.stopAt = stopAt;
        PickBestRun run;
        EXPECT_EQ(PickBest(context, 2, kIssue, &run), 0);
        EXPECT_TRUE(run.stopped);
        EXPECT_EQ(Column(&LogRow::pickMark), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(Column(&LogRow::serial), (std::vector<int>{1, 2, 3}));
    }
}

// A damaged row is settled before anything is written: refused, nothing changes; let go, it
// goes with the selection, and only the proper tickets are scored.
TEST_F(PickBestTest, DamagedRowsAreAskedAboutOnceTheTicketsAreRead) {
    for (const DamagedRowsChoice choice : {DamagedRowsChoice::Refuse, DamagedRowsChoice::Delete}) {
        db.exec("DELETE FROM 日志表");
        AddTickets(kIssue, {kA, kB, {7, 6, 5, 4, 3, 2, 1}, kC});
        std::vector<std::int64_t> asked;
        const std::int32_t picked =
            PickBest(context, 2, kIssue, nullptr, {}, [&](std::int64_t damaged) {
                asked.push_back(damaged);
                return choice;
            });
        EXPECT_EQ(asked, std::vector<std::int64_t>{1});
        if (choice == DamagedRowsChoice::Refuse) {
            EXPECT_EQ(picked, -1);
            EXPECT_EQ(Column(&LogRow::pickMark), (std::vector<int>{0, 0, 0, 0}));
        } else {
            EXPECT_EQ(picked, 2);
            // A 3, B 2, C 3 as without the damaged row; A and C are kept.
            EXPECT_EQ(Column(&LogRow::pickMark), (std::vector<int>{3, -1, 3}));
        }
    }
}

}  // namespace
}  // namespace quorvex::testing
