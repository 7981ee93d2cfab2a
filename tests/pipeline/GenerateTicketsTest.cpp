/*
 * Checks that ticket generation writes every 7-number combination of the picked numbers into the
 * log table for one issue, each combination holding all bankers, in lexicographic order, and that
 * it reports the count to the player. Each test fills the fixture's pick panel, calls
 * GenerateTickets with the fixture's context, then reads rows back and inspects the fake dialogs,
 * view and yield. Answers queued in dialogs decide whether rows already stored for the issue are
 * deleted or kept. A yield stop cuts the run short, and a failing write must leave the table as it
 * was before the run.
 */
#include "pipeline/GenerateTickets.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "PipelineFixture.h"
#include "pipeline/CheckPickReady.h"

namespace quorvex::testing {
namespace {

// Issue under which every test writes and reads tickets.
constexpr IssueNo kIssue = 2006042;
// Exact question expected when the issue already has rows; its answer is taken from
// dialogs.answers.
const std::string kExistingQuestion =
    "该期数已有记录存在日志表中!要删除它吗？\r\n按'是',删除它;按'否'保留它!";

class GenerateTicketsTest : public PipelineFixture {
  protected:
    // Fresh panel per test; numbers not set through Pick stay unselected.
    PickPanel pick;

    // Gives every listed number the same state, Picked unless stated, so bankers and plain picks
    // are set by separate calls.
    void Pick(std::initializer_list<int> numbers, PickState state = PickState::Picked) {
        for (int n : numbers) pick.SetState(n, state);
    }
};

TEST_F(GenerateTicketsTest, TenPicksGiveAllTicketsInLexicographicOrder) {
    Pick({2, 5, 7, 11, 13, 20, 21, 28, 33, 35});
    // Ten picks and no bankers give C(10,7) = 120 tickets.
    EXPECT_EQ(GenerateTickets(context, kIssue, pick), 120);

    const std::vector<LogRow> rows = Rows(kIssue);
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(rows.front().numbers, (TicketNumbers{2, 5, 7, 11, 13, 20, 21}));
    // The last ticket in lexicographic order is the seven largest picks.
    EXPECT_EQ(rows.back().numbers, (TicketNumbers{11, 13, 20, 21, 28, 33, 35}));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].serial, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].filterMark, 0);
        if (i > 0) {
            // Strictly increasing numbers also prove that no ticket is written twice.
            EXPECT_LT(rows[i - 1].numbers, rows[i].numbers);
        }
    }
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"初始化选号完成!共 120 注！"});
    // A single refresh, with false, ends the run; progress must only rise and must finish at the
    // ticket count.
    EXPECT_EQ(view.refreshes, std::vector<bool>{false});
    ASSERT_FALSE(view.progress.empty());
    EXPECT_TRUE(std::is_sorted(view.progress.begin(), view.progress.end()));
    EXPECT_EQ(view.progress.back(), 120);
}

TEST_F(GenerateTicketsTest, BankersAreInEveryTicket) {
    // The two bankers take two places in every ticket, so the other five come from the eight
    // picks: C(8,5) = 56.
    Pick({3, 17}, PickState::Banker);
    Pick({1, 5, 9, 12, 20, 25, 30, 34});
    EXPECT_EQ(GenerateTickets(context, kIssue, pick), 56);
    const std::vector<LogRow> rows = Rows(kIssue);
    ASSERT_EQ(rows.size(), 56u);
    for (const LogRow& row : rows) {
        EXPECT_NE(std::find(row.numbers.begin(), row.numbers.end(), 3), row.numbers.end());
        EXPECT_NE(std::find(row.numbers.begin(), row.numbers.end(), 17), row.numbers.end());
    }
}

TEST_F(GenerateTicketsTest, KeepingOlderRowsRestartsTheSerialNumbers) {
    AddTickets(kIssue, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}}, 1);
    AddTickets(kIssue + 1, {{1, 2, 3, 4, 5, 6, 9}}, 70);
    // Eight picks make C(8,7) = 8 new tickets; keeping the two older rows gives 10 rows for the
    // issue.
    Pick({1, 2, 3, 4, 5, 6, 7, 8});
    // false answers the existing-rows question with keep.
    dialogs.answers = {false};

    EXPECT_EQ(GenerateTickets(context, kIssue, pick), 10);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, kExistingQuestion);
    EXPECT_EQ(dialogs.shown[0].title, "信息提示");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.shown[1].text, "初始化选号完成!共 10 注！");
    const std::vector<LogRow> rows = Rows(kIssue);
    ASSERT_EQ(rows.size(), 10u);
    // The kept rows come first and hold their old serials 1 and 2.
    EXPECT_EQ(rows[1].serial, 2);
    EXPECT_EQ(rows[2].serial, 1);  // the first new row
    EXPECT_EQ(rows[2].id, 71);     // after the largest ID of the whole table
    // The eighth new row ends at serial 8, not 10, because serials restart for the new rows.
    EXPECT_EQ(rows[9].serial, 8);
}

TEST_F(GenerateTicketsTest, DeletingOlderRowsReplacesThem) {
    AddTickets(kIssue, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}}, 1);
    // Again C(8,7) = 8 tickets, this time replacing the two older rows.
    Pick({1, 2, 3, 4, 5, 6, 7, 9});
    dialogs.answers = {true};
    EXPECT_EQ(GenerateTickets(context, kIssue, pick), 8);
    const std::vector<LogRow> rows = Rows(kIssue);
    ASSERT_EQ(rows.size(), 8u);
    // New IDs start after the deleted rows' IDs 1 and 2 rather than reusing them.
    EXPECT_EQ(rows.front().id, 3);
    EXPECT_EQ(rows.front().serial, 1);
}

TEST_F(GenerateTicketsTest, NothingHappensForIssueZeroOrAnEmptyPick) {
    Pick({1, 2, 3, 4, 5, 6, 7});
    // Issue 0 returns 0 before any message is shown.
    EXPECT_EQ(GenerateTickets(context, 0, pick), 0);
    EXPECT_TRUE(dialogs.shown.empty());

    PickPanel empty;
    EXPECT_EQ(GenerateTickets(context, kIssue, empty), 0);
    // An empty panel is refused with this text, which appears both as a dialog and as a view tip,
    // and nothing is written.
    const std::string text = "号码还没有选取,或者已选的号码个数太少!请先选取号码(在'过滤条件'中)！";
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{text});
    EXPECT_EQ(view.tips, std::vector<std::string>{text});
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(CheckPickReady(context, 1, true));
}

TEST_F(GenerateTicketsTest, AStopKeepsALexicographicPrefix) {
    Pick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    yield.stopAt = 5;  // during the first five-number prefix 1..5 (tickets 1 2 3 4 5 x y)
    const std::int32_t rows = GenerateTickets(context, kIssue, pick);
    EXPECT_EQ(rows, 21);  // C(7,2): every ticket of the prefix 1 2 3 4 5
    EXPECT_EQ(static_cast<int>(Rows(kIssue).size()), rows);
    // Only whole prefixes are kept: the run ends after the last ticket starting 1 2 3 4 5, whose
    // last two numbers are the largest picks, 11 and 12.
    EXPECT_EQ(Rows(kIssue).back().numbers, (TicketNumbers{1, 2, 3, 4, 5, 11, 12}));
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"已停止：初始化选号未完成,该期余 21 注！"});
}

TEST_F(GenerateTicketsTest, AStopInAPrefixWithoutTicketsIsTakenBeforeAnyIsWritten) {
    Pick({1, 2, 3, 4, 5, 6, 7, 8});
    // Three bankers leave four places for the eight picks.
    for (int banker : {20, 21, 22}) pick.SetState(banker, PickState::Banker);
    yield.stopAt = 2;  // the stop comes while the first prefix 1 2 3 4 5 is enumerated
    // Zero rows are reported, so the stop takes effect even before the first ticket is written.
    EXPECT_EQ(GenerateTickets(context, kIssue, pick), 0);
    EXPECT_TRUE(Rows(kIssue).empty());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"已停止：初始化选号未完成,该期余 0 注！"});
}

// Remembers whether the connection still held a transaction when the player was told.
class DialogsWatchingTheWrite final : public FakeDialogs {
  public:
    // Binds to the test connection so that the autocommit state can be read at the moment a
    // message is shown.
    explicit DialogsWatchingTheWrite(SQLite::Database& db) : db_(db) {}
    // Overwritten on each message, so the last message decides the value.
    bool transactionOpenAtMessage = false;
    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        // sqlite3_get_autocommit returns 0 while a transaction is open on the connection.
        transactionOpenAtMessage = sqlite3_get_autocommit(db_.getHandle()) == 0;
        FakeDialogs::ShowMessage(text, icon, title);
    }

  private:
    SQLite::Database& db_;
};

TEST_F(GenerateTicketsTest, AFullDiskIsNamedAfterTheRunIsUndone) {
    // The engine reports a file that may grow no further as a full disk.
    const int pages = db.execAndGet("PRAGMA page_count").getInt();
    // Lets the file grow by only 20 pages, so the write fails once those pages are used.
    db.exec("PRAGMA max_page_count=" + std::to_string(pages + 20));
    // Twenty picks give C(20,7) = 77520 tickets, far more than 20 pages can hold.
    Pick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    DialogsWatchingTheWrite watching(db);
    // Same as the fixture's context, but with the watching dialogs.
    PipelineContext watched{db, recentDraws, caiPiao, watching, yield, view};

    EXPECT_EQ(GenerateTickets(watched, kIssue, pick), 0);

    ASSERT_EQ(watching.shown.size(), 1u);
    const std::string& text = watching.shown[0].text;
    // rfind from position 0 tests that the message starts with this text.
    EXPECT_EQ(text.rfind("写入号码时数据库出错,本次初始化已全部撤销,日志表保持原样！", 0), 0u);
    EXPECT_NE(text.find("所在的磁盘已满：剩余 "), std::string::npos) << text;
    EXPECT_NE(text.find(",本次操作约需 "), std::string::npos) << text;
    // The rollback must be finished before the error is shown.
    EXPECT_FALSE(watching.transactionOpenAtMessage);
    EXPECT_TRUE(Rows(kIssue).empty());
}

TEST_F(GenerateTicketsTest, AFailingWriteUndoesTheWholeRun) {
    AddTickets(kIssue, {{1, 2, 3, 4, 5, 6, 7}});
    // The trigger aborts the insert of the new row with serial 30; ten picks give 120 tickets, so
    // the run fails partway through.
    db.exec(
        "CREATE TRIGGER fail_late BEFORE INSERT ON 日志表 WHEN NEW.序号 = 30 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Pick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // true deletes the older row, so finding it back shows that the deletion belongs to the same
    // undone run.
    dialogs.answers = {true};
    // The return is the issue's row count after the undo: the one restored older row.
    EXPECT_EQ(GenerateTickets(context, kIssue, pick), 1);
    ASSERT_EQ(Rows(kIssue).size(), 1u);  // the older row is back, nothing new
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].icon, MessageIcon::Error);
}

}  // namespace
}  // namespace quorvex::testing
