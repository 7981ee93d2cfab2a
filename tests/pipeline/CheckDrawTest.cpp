/*
 * Tests CheckDraw, which compares each stored ticket of an issue with that issue's draw, writes
 * the basic and special hit counts into the ticket's log row, and returns the best basic count; it
 * returns -1 with a dialog when something is missing. Also tests DeleteTickets. PipelineFixture
 * provides the database, context, a fake view, dialogs and yield, whose records these tests
 * inspect.
 */
#include "pipeline/CheckDraw.h"

#include <gtest/gtest.h>

#include "PipelineFixture.h"
#include "pipeline/DeleteTickets.h"

namespace quorvex::testing {
namespace {

constexpr IssueNo kIssue = 2006042;

class CheckDrawTest : public PipelineFixture {
  protected:
    // The basic numbers are 1, 5, 9, 13, 17, 21 and 25; 30 is the special number.
    void SetUp() override { database.AddDraw(kIssue, {1, 5, 9, 13, 17, 21, 25}, 30); }
};

TEST_F(CheckDrawTest, WritesBasicAndSpecialMatches) {
    struct Case {
        TicketNumbers ticket;
        int basic;
        int special;
    };
    // For example, 1,2,3,4,30,33,35 hits basic 1 and special 30, giving 1 and 1. The full draw
    // gives 7 basic hits and 0 special, since 30 is not on that ticket.
    const std::vector<Case> cases = {
        {{1, 5, 9, 13, 17, 21, 30}, 6, 1},
        {{2, 3, 4, 6, 7, 8, 10}, 0, 0},
        {{1, 5, 9, 13, 17, 21, 25}, 7, 0},
        {{1, 2, 3, 4, 30, 33, 35}, 1, 1},
    };
    std::vector<TicketNumbers> tickets;
    for (const Case& c : cases) tickets.push_back(c.ticket);
    AddTickets(kIssue, tickets);
    // Stale counts go in first, so a check that kept or added to old values would show up.
    db.exec("UPDATE 日志表 SET 基本号中=5, 特别号中=1");

    for (int run = 0; run < 2; ++run) {  // a second check overwrites, never adds
        EXPECT_EQ(CheckDraw(context, kIssue), 7);
        const std::vector<LogRow> rows = Rows(kIssue);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(rows[i].basicHits, cases[i].basic) << i;
            EXPECT_EQ(rows[i].specialHits, cases[i].special) << i;
        }
    }
    // The view's maximum and its last progress value both equal the four tickets checked.
    EXPECT_EQ(view.maximum, 4);
    EXPECT_EQ(view.progress.back(), 4);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CheckDrawTest, NoMatchAtAllGivesZero) {
    AddTickets(kIssue, {{2, 3, 4, 6, 7, 8, 10}});
    EXPECT_EQ(CheckDraw(context, kIssue), 0);
}

// Each missing piece gives -1 and its own dialog. The third dialog, for issue 0, has a different
// text, and the unchecked row of issue 2006043 keeps 0.
TEST_F(CheckDrawTest, MissingDrawOrTicketsOrIssue) {
    AddTickets(kIssue + 1, {{2, 3, 4, 6, 7, 8, 10}});
    EXPECT_EQ(CheckDraw(context, kIssue + 1), -1);  // no draw
    EXPECT_EQ(CheckDraw(context, kIssue), -1);      // no ticket
    EXPECT_EQ(CheckDraw(context, 0), -1);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text,
              "第2006043期的日志记录或历史记录不完整！\r\n\r\n          无法核对哦^_^！！");
    EXPECT_EQ(dialogs.shown[0].title, "出错啦!");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.shown[2].text, "没有要核对的号码！请先选号！");
    EXPECT_EQ(Rows(kIssue + 1).front().basicHits, 0);
}

// Counting the matches takes a moment, writing them as long for half as for all: a stop
// anywhere before the commit leaves every ticket as it was.
TEST_F(CheckDrawTest, AStopWritesNothing) {
    // The first ticket hits 1, 5 and 9, which is 3 basic; the second ticket is the draw itself.
    AddTickets(kIssue, {{1, 5, 9, 2, 3, 4, 6}, {1, 5, 9, 13, 17, 21, 25}});
    // Pumps 1-2 read the tickets, 3-4 count their matches, 5-6 write them.
    for (long stopAt : {1, 3, 4, 5, 6}) {
        SCOPED_TRACE(stopAt);
        yield.stopAt = stopAt;
        yield.pumps = 0;
        CheckedTickets checked;
        EXPECT_EQ(CheckDraw(context, kIssue, &checked), -1);
        EXPECT_TRUE(checked.stopped);
        EXPECT_EQ(Rows(kIssue)[0].basicHits, 0);
        EXPECT_EQ(Rows(kIssue)[1].basicHits, 0);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// An issue number deletes only that issue's rows, while 0 deletes every row. Each call returns 0
// and refreshes the view with true.
TEST_F(CheckDrawTest, DeletingOneIssueOrAll) {
    AddTickets(kIssue, {{1, 2, 3, 4, 5, 6, 7}});
    AddTickets(kIssue + 1, {{1, 2, 3, 4, 5, 6, 7}}, 2);
    EXPECT_EQ(DeleteTickets(context, kIssue), 0);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(DeleteTickets(context, 0), 0);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(view.refreshes, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace quorvex::testing
