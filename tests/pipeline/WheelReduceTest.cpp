/*
 * Checks the 保N型 reduction. It keeps a ticket, drops each later ticket that shares at least N
 * numbers with a kept one, and goes on from the first undecided ticket. GreedyWheel's marks are
 * compared on random sets with a slow scanning version, both run to the end and cut short by a
 * stop. WheelReduce is run on an issue's rows through the fixture. Checks cover the count it
 * returns, the marks and 序号 it writes, and that a stop before the commit changes nothing.
 */
#include "pipeline/wheel/WheelReduce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "PipelineFixture.h"
#include "pipeline/wheel/WheelCover.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2006042;

// The wheel as first described: each kept ticket scans every later row, then the next
// undecided row is searched from the top. Ends after maxKept kept tickets (0: never).
std::vector<std::int16_t> ScanningReference(const std::vector<CompactTicket>& tickets, int N,
                                            int maxKept) {
    // A mark is 0 while undecided, N once kept and -1 once dropped.
    std::vector<std::int16_t> marks(tickets.size(), 0);
    std::size_t current = 0;
    int kept = 0;
    // Rows before current are all decided, so the ticket kept now can only drop later rows.
    while (current < tickets.size()) {
        marks[current] = static_cast<std::int16_t>(N);
        ++kept;
        // A number outside 1..35 (a damaged row) is never covered.
        std::array<int, 256> covered{};
        for (int number : tickets[current]) covered[number] = number >= 1 && number <= 35;
        for (std::size_t later = current + 1; later < tickets.size(); ++later) {
            int shared = 0;
            // A number repeated in a row counts each time it appears.
            for (int number : tickets[later]) shared += covered[number];
            if (shared >= N) marks[later] = -1;
        }
        // The scan restarts from the top to find the lowest undecided row. The loop ends when no
        // row is undecided, or after maxKept kept tickets.
        current = 0;
        while (current < tickets.size() && marks[current] != 0) ++current;
        if (kept == maxKept) break;
    }
    return marks;
}

CompactTicket RandomTicket(std::mt19937& random, int highest) {
    // highest must be at least kTicketSize for the pool to fill a ticket. The drawn numbers are
    // distinct and sorted.
    std::vector<std::uint8_t> pool(highest);
    std::iota(pool.begin(), pool.end(), 1);
    std::shuffle(pool.begin(), pool.end(), random);
    CompactTicket ticket{};
    std::copy_n(pool.begin(), kTicketSize, ticket.begin());
    std::sort(ticket.begin(), ticket.end());
    return ticket;
}

int KeptCount(const std::vector<std::int16_t>& marks) {
    return static_cast<int>(std::count_if(marks.begin(), marks.end(), [](int m) { return m > 0; }));
}

// Small pools of numbers make tickets overlap heavily; copies of earlier tickets repeat rows.
TEST(GreedyWheelTest, EqualsTheScanningWheelOnRandomSets) {
    std::mt19937 random(20061);
    for (int round = 0; round < 3000; ++round) {
        // Each round uses a pool of 8 to 35 numbers, 1 to 60 tickets and an N from 1 to 7. About
        // one ticket in five is a copy of an earlier one.
        const int highest = 8 + static_cast<int>(random() % 28);
        const int count = 1 + static_cast<int>(random() % 60);
        std::vector<CompactTicket> tickets;
        for (int t = 0; t < count; ++t) {
            if (!tickets.empty() && random() % 5 == 0)
                tickets.push_back(tickets[random() % tickets.size()]);
            else
                tickets.push_back(RandomTicket(random, highest));
        }
        const int N = 1 + static_cast<int>(random() % 7);

        StopAtPump never;
        const std::vector<std::int16_t> marks = GreedyWheel(tickets, N, never);
        ASSERT_EQ(marks, ScanningReference(tickets, N, 0)) << "round " << round;

        // A stop: the result is the scanning wheel's ended after as many kept tickets.
        StopAtPump stopping;
        // The stop comes at a pump from 1 to count. The result must equal the reference cut after
        // the same number of kept tickets, so a stop falls between kept tickets and leaves the
        // rest 0.
        stopping.stopAt = 1 + static_cast<long>(random() % count);
        const std::vector<std::int16_t> stopped = GreedyWheel(tickets, N, stopping);
        ASSERT_EQ(stopped, ScanningReference(tickets, N, KeptCount(stopped))) << "round " << round;
    }
}

TEST(GreedyWheelTest, RowsThatAreNoProperTicketAreWheeledAsWritten) {
    // These rows are a repeated number, a number above 35, descending order and all zeros. Each
    // must come out as the reference gives for every N.
    const std::vector<CompactTicket> tickets = {{1, 1, 2, 3, 4, 5, 6},
                                                {1, 2, 3, 4, 5, 6, 40},
                                                {7, 6, 5, 4, 3, 2, 1},
                                                {0, 0, 0, 0, 0, 0, 0}};
    for (int N = 1; N <= 7; ++N) {
        StopAtPump never;
        EXPECT_EQ(GreedyWheel(tickets, N, never), ScanningReference(tickets, N, 0)) << N;
    }
}

class WheelReduceTest : public PipelineFixture {};

struct ThreeTicketCase {
    int N;
    int kept;
    std::vector<int> marks;
    std::vector<int> serials;
};

TEST_F(WheelReduceTest, ThreeTickets) {
    // The second ticket shares 6 numbers with the first, and the third shares 5 with each of them.
    // So N=7 keeps all three, N=6 drops the second, and N=5 drops both later ones. Kept rows are
    // renumbered 1, 2, … in ID order. A dropped row keeps its old 序号, as the second's 2 and the
    // third's 1 show.
    const std::vector<ThreeTicketCase> cases = {
        {7, 3, {7, 7, 7}, {1, 2, 3}},
        {6, 2, {6, -1, 6}, {1, 2, 2}},
        {5, 1, {5, -1, -1}, {1, 2, 1}},
    };
    for (const ThreeTicketCase& c : cases) {
        db.exec("DELETE FROM 日志表");
        AddTickets(kIssue, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}, {1, 2, 3, 4, 5, 9, 10}},
                   10);
        db.exec("UPDATE 日志表 SET 序号=13-ID");  // 3 2 1, so the renumbering shows
        EXPECT_EQ(WheelReduce(context, c.N, kIssue), c.kept) << c.N;
        std::vector<int> marks, serials;
        for (const LogRow& row : Rows(kIssue)) {
            marks.push_back(row.wheelMark);
            serials.push_back(row.serial);
        }
        EXPECT_EQ(marks, c.marks) << c.N;
        EXPECT_EQ(serials, c.serials) << c.N;
    }
}

TEST_F(WheelReduceTest, EmptyIssueAndSingleRow) {
    AddTickets(kIssue + 1, {{1, 2, 3, 4, 5, 6, 7}});
    // An issue with no rows keeps nothing and leaves another issue's mark at 0.
    EXPECT_EQ(WheelReduce(context, 6, kIssue), 0);
    EXPECT_EQ(Rows(kIssue + 1).front().wheelMark, 0);

    db.exec("UPDATE 日志表 SET 序号=5");
    // A lone row is kept, and its 序号 goes from 5 to 1.
    EXPECT_EQ(WheelReduce(context, 6, kIssue + 1), 1);
    EXPECT_EQ(Rows(kIssue + 1).front().serial, 1);
    EXPECT_EQ(Rows(kIssue + 1).front().wheelMark, 6);
}

TEST_F(WheelReduceTest, ReducingAReducedSetDropsNothing) {
    std::mt19937 random(7);
    std::vector<TicketNumbers> tickets;
    for (int t = 0; t < 400; ++t) {
        const CompactTicket ticket = RandomTicket(random, 14);
        tickets.push_back(
            {ticket[0], ticket[1], ticket[2], ticket[3], ticket[4], ticket[5], ticket[6]});
    }
    AddTickets(kIssue, tickets);
    const std::int32_t kept = WheelReduce(context, 5, kIssue);
    ASSERT_GT(kept, 1);
    ASSERT_LT(kept, 400);
    // Each kept ticket was still undecided when kept, so kept tickets pairwise share fewer than 5
    // numbers. Wheeling them again therefore keeps every one.
    db.exec("DELETE FROM 日志表 WHERE 缩水标记<0 AND 总期数=" + std::to_string(kIssue));
    EXPECT_EQ(WheelReduce(context, 5, kIssue), kept);
    for (const LogRow& row : Rows(kIssue)) EXPECT_EQ(row.wheelMark, 5);
}

// Writing half a wheel takes as long as writing all of it: a stop while the tickets are read,
// while they are decided or while their marks are written leaves every row as it was.
TEST_F(WheelReduceTest, AStopBeforeTheCommitWritesNothing) {
    AddTickets(kIssue, {{1, 2, 3, 4, 5, 6, 7},
                        {1, 2, 3, 4, 5, 6, 8},
                        {11, 12, 13, 14, 15, 16, 17},
                        {21, 22, 23, 24, 25, 26, 27},
                        {1, 2, 3, 4, 5, 9, 10}});
    const std::vector<LogRow> before = Rows(kIssue);
    // Pumps 1-5 read the tickets, 6-10 decide them, then the marks are written.
    for (long stopAt : {1, 6, 8, 11, 12}) {
        SCOPED_TRACE(stopAt);
        yield.stopAt = stopAt;
        // pumps restarts at 0 so each run counts its own pumps.
        yield.pumps = 0;
        // -1 reports the stop. Stops at 11 and 12 fall while the marks are being written, and must
        // still leave every row unchanged with no message shown.
        EXPECT_EQ(WheelReduce(context, 5, kIssue), -1);
        EXPECT_EQ(Rows(kIssue), before);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

}  // namespace
}  // namespace quorvex::testing
