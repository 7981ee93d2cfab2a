/*
 * Tests FilterRun. RunFilterPass(n) checks each alive ticket of one issue against the values
 * allowed for condition n and returns how many stay. Nothing reaches 日志表 until Finish runs. The
 * fixture inserts tickets straight into 日志表 with serials from 10, narrows conditions through 参数表
 * and reads marks back in ID order. Finish(false) marks tickets rejected in the run -1 and
 * renumbers kept ones 1, 2, … with mark 1, while Finish(true) deletes every rejected row. The
 * tests also cover history conditions that need an earlier draw, stop requests, and agreement with
 * the shared CaiPiao.
 */
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "filters/FilterRun.h"
#include "model/Features.h"
#include "support/StepFixture.h"

namespace quorvex::testing {
namespace {

// Issue used by default throughout.
constexpr IssueNo kIssue = 2006042;

// One 日志表 row as read back: its 过滤标记 and its 序号.
struct Marked {
    int mark;
    int serial;
    bool operator==(const Marked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Marked& m) {
    return out << "(" << m.mark << "," << m.serial << ")";
}

class FilterPassTest : public StepFixture {
  protected:
    // Builds a run over the fixture's connection, the shared CaiPiao, the dialogs and the yield,
    // for one issue.
    FilterRun Run(IssueNo issue = kIssue) {
        return FilterRun(db, recentDraws, caiPiao, dialogs, yield, issue);
    }

    // Tickets with 序号 10, 11, ... so that renumbering shows; mark 0 unless given.
    void AddTickets(const std::vector<TicketNumbers>& tickets, IssueNo issue = kIssue,
                    int mark = 0) {
        // All inserts share one transaction. The statement is reset after each row so it can be
        // bound again.
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db,
                                 "INSERT INTO 日志表 (序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                                 "号码6,号码7,过滤标记) VALUES (?,?,?,?,?,?,?,?,?,?)");
        for (const TicketNumbers& ticket : tickets) {
            // serial_ keeps counting across calls, so later tickets continue the numbering: the
            // first call gives 10, 11, …, and the next call goes on from there.
            insert.bind(1, 10 + serial_++);
            insert.bind(2, issue);
            for (int i = 0; i < 7; ++i) insert.bind(3 + i, ticket[i]);
            insert.bind(10, mark);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }

    // Allows exactly the values low..high of condition n.
    void Allow(int n, int low, int high) {
        // Parameter codes are n*1000+value. Setting 值 to the BETWEEN result gives 1 inside the
        // range and 0 outside for every parameter of condition n. For example, Allow(1,100,180)
        // sets 1100..1180 to 1 and every other 1xxx to 0.
        db.exec("UPDATE 参数表 SET 值=(参数 BETWEEN " + std::to_string(n * 1000 + low) + " AND " +
                std::to_string(n * 1000 + high) + ") WHERE 参数/1000=" + std::to_string(n));
    }

    std::vector<Marked> Marks(IssueNo issue = kIssue) {
        // ORDER BY ID lists rows in insertion order, whatever serial they were renumbered to.
        SQLite::Statement query(db, "SELECT 过滤标记,序号 FROM 日志表 WHERE 总期数=" +
                                        std::to_string(issue) + " ORDER BY ID");
        std::vector<Marked> marks;
        while (query.executeStep())
            marks.push_back({query.getColumn(0).getInt(), query.getColumn(1).getInt()});
        return marks;
    }

  private:
    int serial_ = 0;
};

// The sums are 28 and 150, and only 150 lies in 100..180. The kept ticket becomes serial 1; the
// rejected one keeps serial 10 with mark -1.
TEST_F(FilterPassTest, SumRangeKeepsAndRejects) {
    Allow(1, 100, 180);
    AddTickets({{1, 2, 3, 4, 5, 6, 7}, {10, 15, 20, 22, 25, 28, 30}});
    FilterRun run = Run();
    EXPECT_EQ(run.RunFilterPass(1), 1);
    EXPECT_EQ(Marks(), (std::vector<Marked>{{0, 10}, {0, 11}}));  // nothing written yet
    ASSERT_TRUE(run.Finish(false));
    EXPECT_EQ(Marks(), (std::vector<Marked>{{-1, 10}, {1, 1}}));
}

TEST_F(FilterPassTest, KeptTicketsAreRenumberedInOrder) {
    Allow(3, 4, 4);  // four odd numbers
    // Only the second ticket (1,3,5,7) and the fourth (1,3,5,9) have four odd numbers.
    AddTickets({{2, 4, 6, 8, 10, 12, 14},
                {1, 3, 5, 7, 10, 12, 14},
                {2, 4, 6, 8, 10, 12, 15},
                {1, 3, 5, 8, 9, 12, 14}});
    AddTickets({{1, 3, 5, 7, 10, 12, 14}}, kIssue, -1);     // rejected earlier
    AddTickets({{1, 3, 5, 7, 10, 12, 14}}, kIssue + 1, 0);  // another issue
    FilterRun run = Run();
    EXPECT_EQ(run.RunFilterPass(3), 2);
    ASSERT_TRUE(run.Finish(false));
    // The row rejected earlier (serial 14) is skipped and stays -1. The other issue's row keeps
    // mark 0 and its serial.
    EXPECT_EQ(Marks(), (std::vector<Marked>{{-1, 10}, {1, 1}, {-1, 12}, {1, 2}, {-1, 14}}));
    EXPECT_EQ(Marks(kIssue + 1), (std::vector<Marked>{{0, 15}}));
}

// The sum pass keeps three tickets (sums 150, 150, 151) and drops 1..7. Pass 8 then drops the
// ticket with the pair 20, 21. Finish(true) deletes the rows rejected in this run and the one
// rejected earlier, leaving two rows renumbered 1 and 2.
TEST_F(FilterPassTest, PassesAccumulateAndTheDeletionRemovesEveryRejectedRow) {
    Allow(1, 100, 180);
    Allow(8, 0, 0);  // no consecutive pair
    AddTickets({{1, 2, 3, 4, 5, 6, 7},
                {10, 15, 20, 22, 25, 28, 30},
                {10, 15, 20, 21, 25, 29, 30},
                {11, 15, 20, 22, 25, 28, 30}});
    AddTickets({{1, 3, 5, 7, 10, 12, 14}}, kIssue, -1);
    FilterRun run = Run();
    EXPECT_EQ(run.RunFilterPass(1), 3);
    EXPECT_EQ(run.RunFilterPass(8), 2);
    ASSERT_TRUE(run.Finish(true));
    EXPECT_EQ(Marks(), (std::vector<Marked>{{1, 1}, {1, 2}}));
}

// The two tickets differ only in 10 versus 4. With the letters stored in the test database, only
// the first ticket's condition 9 count falls in 2..3.
TEST_F(FilterPassTest, ZoneCountsUseTheStoredLetters) {
    Allow(9, 2, 3);
    AddTickets({{1, 2, 3, 10, 20, 30, 35}, {1, 2, 3, 4, 20, 30, 35}});
    FilterRun run = Run();
    EXPECT_EQ(run.RunFilterPass(9), 1);
    ASSERT_TRUE(run.Finish(false));
    EXPECT_EQ(Marks()[0].mark, 1);
    EXPECT_EQ(Marks()[1].mark, -1);
}

// While no number is in a custom zone, condition 13 gives 0 for every ticket, so allowing only 0
// keeps both and allowing 1..7 keeps none. After 1, 5 and 6 join A, the first ticket counts one
// and the second counts two, so allowing 2 keeps only the second.
TEST_F(FilterPassTest, CustomZoneWithoutNumbersCountsZero) {
    AddTickets({{1, 2, 3, 10, 20, 30, 35}, {5, 6, 7, 10, 20, 30, 35}});
    Allow(13, 0, 0);
    EXPECT_EQ(Run().RunFilterPass(13), 2);
    Allow(13, 1, 7);
    EXPECT_EQ(Run().RunFilterPass(13), 0);

    db.exec("UPDATE 号码特性 SET 所属自定义区间='A' WHERE 号码 IN (1, 5, 6)");
    Allow(13, 2, 2);
    FilterRun run = Run();
    EXPECT_EQ(run.RunFilterPass(13), 1);
    ASSERT_TRUE(run.Finish(false));
    EXPECT_EQ(Marks()[1].mark, 1);
}

// Conditions 5 to 7 compare each ticket with an earlier draw. Without one, each pass keeps
// nothing, shows a single information dialog with its own text, and Finish leaves the ticket at
// mark 0.
TEST_F(FilterPassTest, HistoryPassesNeedAPreviousDraw) {
    AddTickets({{1, 2, 3, 4, 5, 6, 7}});
    const std::vector<std::pair<int, std::string>> cases = {{5, "历史记录不足,邻号过滤失败！"},
                                                            {6, "历史记录不足,重号过滤失败！"},
                                                            {7, "历史记录不足,温度值过滤失败！"}};
    for (const auto& [n, text] : cases) {
        // The dialogs gather across loop turns, so they are cleared so that each case sees only
        // its own.
        dialogs.shown.clear();
        Allow(n, 0, 70);
        FilterRun run = Run();
        EXPECT_EQ(run.RunFilterPass(n), 0) << n;
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{text});
        EXPECT_EQ(dialogs.shown.front().icon, MessageIcon::Information);
        ASSERT_TRUE(run.Finish(false));
        EXPECT_EQ(Marks(), (std::vector<Marked>{{0, 10}}));
    }

    // The issue is the first stored one: nothing precedes it either.
    database.AddDraw(kIssue, {1, 2, 3, 4, 5, 6, 7}, 8);
    dialogs.shown.clear();
    EXPECT_EQ(Run().RunFilterPass(5), 0);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"历史记录不足,邻号过滤失败！"});
}

// With only rejected tickets, every pass returns 0 and shows no dialog, even condition 5, which
// would otherwise report missing history.
TEST_F(FilterPassTest, NoAliveTicketMeansNoPassAndNoMessage) {
    AddTickets({{1, 2, 3, 4, 5, 6, 7}}, kIssue, -1);
    for (int n : {1, 5, 9}) EXPECT_EQ(Run().RunFilterPass(n), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Conditions 0 and 16 do nothing. Even Finish(true) deletes nothing, and the ticket keeps mark 0.
TEST_F(FilterPassTest, ConditionsOutsideTheCatalogueDoNothing) {
    AddTickets({{1, 2, 3, 4, 5, 6, 7}});
    FilterRun run = Run();
    EXPECT_EQ(run.RunFilterPass(0), 0);
    EXPECT_EQ(run.RunFilterPass(16), 0);
    ASSERT_TRUE(run.Finish(true));
    EXPECT_EQ(Marks(), (std::vector<Marked>{{0, 10}}));
}

// The range 28..224 admits every sum, so without a stop all ten would stay. Stopping four pumps
// ahead ends the pass after the fourth ticket. The four checked tickets become 1..4, and from the
// fifth on the tickets keep mark 0 and their original serials.
TEST_F(FilterPassTest, AStopEndsThePassAfterTheTicketInHand) {
    Allow(1, 28, 224);
    std::vector<TicketNumbers> tickets(10, TicketNumbers{1, 2, 3, 4, 5, 6, 7});
    AddTickets(tickets);
    FilterRun run = Run();
    yield.stopAt = yield.pumps + 4;
    EXPECT_EQ(run.RunFilterPass(1), 4);
    EXPECT_TRUE(run.StopRequested());
    ASSERT_TRUE(run.Finish(false));
    const std::vector<Marked> marks = Marks();
    EXPECT_EQ(marks[3], (Marked{1, 4}));
    EXPECT_EQ(marks[4], (Marked{0, 14}));
    EXPECT_EQ(marks[9], (Marked{0, 19}));
}

// The in-memory features must give what CaiPiao gives for the same window, so the marks
// are those of measuring each ticket through the shared instance.
TEST_F(FilterPassTest, FeaturesMatchCaiPiao) {
    // The fixed seed gives the same draws and tickets on every run.
    std::mt19937 random(42);
    auto randomNumbers = [&] {
        std::vector<int> pool(35);
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), random);
        TicketNumbers numbers{};
        std::copy_n(pool.begin(), 7, numbers.begin());
        return numbers;
    };
    // Three draws before the issue give a history window of three, which the assertion below
    // checks.
    for (int draw = 1; draw <= 3; ++draw) {
        const TicketNumbers d = randomNumbers();
        database.AddDraw(kIssue - 10 + draw, {d[0], d[1], d[2], d[3], d[4], d[5], d[6]}, 35);
    }
    std::vector<TicketNumbers> tickets;
    for (int t = 0; t < 300; ++t) {
        TicketNumbers ticket = randomNumbers();
        std::sort(ticket.begin(), ticket.end());
        tickets.push_back(ticket);
    }
    AddTickets(tickets);

    HistoryWindow expected;
    const int k = *LoadHistoryWindow(db, expected, kIssue);
    ASSERT_EQ(k, 3);
    CaiPiao reference;
    for (int n = 1; n <= 8; ++n) {  // the zones have tests of their own
        std::vector<int> values;
        for (const TicketNumbers& ticket : tickets) {
            // Row 0 holds the ticket under test, so the reference measures each ticket against the
            // same earlier draws as the pass does.
            expected.SetRow(0, ticket);
            reference.SetHistoryRcord(expected);
            values.push_back(n == 1   ? reference.HeZhi()
                             : n == 2 ? reference.KuaDu()
                             : n == 3 ? reference.JiShu()
                             : n == 4 ? reference.ac()
                             : n == 5 ? reference.LinHaoGeSu()
                             : n == 6 ? reference.ChongHaoGeSu()
                             : n == 7 ? reference.TemperatureN(k)
                                      : reference.LianHaoGeSu());
        }
        // Allowing the first ticket's value keeps some tickets and rejects others.
        const int value = values.front();
        Allow(n, value, value);
        std::vector<int> expectedMarks;
        for (int v : values) expectedMarks.push_back(v == value ? 1 : -1);
        // Every mark is reset, so each condition starts with all tickets alive.
        db.exec("UPDATE 日志表 SET 过滤标记=0");
        FilterRun run = Run();
        run.RunFilterPass(n);
        ASSERT_TRUE(run.Finish(false));
        std::vector<int> marks;
        for (const Marked& m : Marks()) marks.push_back(m.mark);
        EXPECT_EQ(marks, expectedMarks) << "condition " << n;
        // For the history conditions the shared CaiPiao ends up set to the issue, with the last
        // ticket in row 0. This shows the pass measured the tickets through that instance.
        if (n >= 5 && n <= 7) {
            EXPECT_EQ(caiPiao.curQS, kIssue);
            EXPECT_EQ(caiPiao.HistoryRcord().Row(0), tickets.back());
        }
    }
}

}  // namespace
}  // namespace quorvex::testing
