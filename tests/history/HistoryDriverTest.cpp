/*
 * Tests HistoryDriver's add and remove paths and its import helpers against a HistoryTestState
 * database, with FakeDialogs giving the player's answers in order. One parameterized test is
 * driven by a table of ChangeCase rows. Each row starts from two stored draws, optionally runs SQL
 * that makes inserts or deletes abort, and makes one add or removal. It then checks the outcome,
 * the question asked if any, whether the change callback ran, the row count, and the message
 * DrawChangeMessage derives from the outcome. Separate tests cover a removal while a savepoint is
 * open, an unreadable import file, and confirming a plan whose lines are mostly refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HistoryTestState.h"
#include "history/HistoryDriver.h"
#include "history/HistoryMessages.h"
#include "history/HistoryQuestions.h"
#include "store/ScopedSavepoint.h"
#include "store/WriteInProgress.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

using testing::FakeDialogs;
using testing::HistoryTestState;

// Every add case uses these same numbers, so only the issue decides whether an add is saved,
// questioned or refused.
constexpr DrawNumbers kNumbers = {9, 10, 11, 12, 13, 14, 15, 16};

// Picks which driver call a case makes: AddDraw with the case's issue, or RemoveStoredDraw of that
// issue.
enum class Change { Add, Remove };

// One change of a history holding 2024001 and 2024002 (01..07, special 08).
struct ChangeCase {
    const char* name;
    Change change;
    std::int64_t issue;
    // Replies FakeDialogs hands back in order; empty in the cases where no question should be
    // asked.
    std::vector<bool> answers;
    const char* setUp;  // SQL run first, or nullptr
    DrawChangeOutcome outcome;
    std::string question;  // asked, or empty
    // Whether the callback given to HistoryDriver ran. It is false in both declined cases but true
    // when the write then fails or the issue is not stored.
    bool changeBegan;
    // Rows in 历史记录 afterwards, starting from 2: 3 after a saved add, 1 after a removal, and 2
    // whenever nothing was written.
    int drawsAfter;
    // What DrawChangeMessage must give for this outcome and issue; nullopt where the outcome needs
    // no message.
    std::optional<HistoryMessage> message;
};

// gtest finds this by argument-dependent lookup and prints only the case name, so failure output
// does not dump every field.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// The removal question names the stored numbers of 2024002, which the test stores as 1..7 with
// special 8.
const std::string kRemovalQuestion = RemoveDrawQuestion(2024002, {1, 2, 3, 4, 5, 6, 7, 8});
// Adding 2024009 when 2024002 is the latest stored issue asks about the jump, naming the given
// issue and 2024003, the issue that would follow.
const std::string kJumpQuestion = UnexpectedIssueQuestion(2024009, 2024003);
// Triggers that abort every insert, or every delete, on 历史记录, so the driver's own write fails
// after any question has been answered yes.
constexpr const char* kInsertFails =
    "CREATE TRIGGER refuse BEFORE INSERT ON 历史记录 BEGIN SELECT RAISE(ABORT, 'full'); END";
constexpr const char* kDeleteFails =
    "CREATE TRIGGER refuse BEFORE DELETE ON 历史记录 BEGIN SELECT RAISE(ABORT, 'full'); END";
// Error-icon messages expected for the save and removal failures.
const HistoryMessage kSaveFailed{kDrawSaveFailedMessage, MessageIcon::Error};
const HistoryMessage kRemovalFailed{kDrawRemovalFailedMessage, MessageIcon::Error};

class DrawChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DrawChange, EndsWithItsOutcomeAndMessage) {
    const ChangeCase& c = GetParam();
    // A fresh state per case holds two consecutive issues, so 2024003 is the next one and 2024005
    // is not stored.
    HistoryTestState state;
    state.database.AddDraw(2024001, {1, 2, 3, 4, 5, 6, 7}, 8);
    state.database.AddDraw(2024002, {1, 2, 3, 4, 5, 6, 7}, 8);
    // The setup SQL runs after the two draws are stored, so the aborting trigger only hits the
    // driver's write.
    if (c.setUp) state.db().exec(c.setUp);
    FakeDialogs dialogs;
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
    bool changeBegan = false;
    // The lambda records that the driver reported a change beginning; cases expect it even when
    // the write later fails.
    HistoryDriver driver(state.context, dialogs, [&] { changeBegan = true; });

    // AddDraw returns the outcome itself, while RemoveStoredDraw returns a DrawRemoval whose
    // outcome is taken.
    const DrawChangeOutcome outcome =
        c.change == Change::Add ? driver.AddDraw({static_cast<IssueNo>(c.issue), kNumbers})
                                : driver.RemoveStoredDraw(c.issue).outcome;

    EXPECT_EQ(outcome, c.outcome);
    // Exactly the case's question, or none at all, must have been shown.
    EXPECT_EQ(dialogs.Texts(),
              c.question.empty() ? std::vector<std::string>{} : std::vector{c.question});
    EXPECT_EQ(changeBegan, c.changeBegan);
    EXPECT_EQ(state.db().execAndGet("SELECT COUNT(*) FROM 历史记录").getInt(), c.drawsAfter);
    // The message comes from the outcome and issue, not from the driver, so this also checks
    // DrawChangeMessage for each outcome in the table.
    const std::optional<HistoryMessage> message = DrawChangeMessage(outcome, c.issue);
    // ASSERT stops the test before c.message is dereferenced when only one side has a message.
    ASSERT_EQ(message.has_value(), c.message.has_value());
    if (message) {
        EXPECT_EQ(message->text, c.message->text);
        EXPECT_EQ(message->icon, c.message->icon);
    }
}

// The last argument names each instance after its case, such as
// Changes/DrawChange.EndsWithItsOutcomeAndMessage/AddFails.
INSTANTIATE_TEST_SUITE_P(
    Changes, DrawChange,
    ::testing::Values(ChangeCase{"AddTheNextIssue",
                                 Change::Add,
                                 2024003,
                                 {},
                                 nullptr,
                                 DrawChangeOutcome::Saved,
                                 "",
                                 true,
                                 3,
                                 std::nullopt},
                      ChangeCase{"AddAJumpDeclined",
                                 Change::Add,
                                 2024009,
                                 {false},
                                 nullptr,
                                 DrawChangeOutcome::Declined,
                                 kJumpQuestion,
                                 false,
                                 2,
                                 std::nullopt},
                      ChangeCase{"AddAJumpAgreed",
                                 Change::Add,
                                 2024009,
                                 {true},
                                 nullptr,
                                 DrawChangeOutcome::Saved,
                                 kJumpQuestion,
                                 true,
                                 3,
                                 std::nullopt},
                      ChangeCase{"AddFails",
                                 Change::Add,
                                 2024003,
                                 {},
                                 kInsertFails,
                                 DrawChangeOutcome::SaveFailed,
                                 "",
                                 true,
                                 2,
                                 kSaveFailed},
                      ChangeCase{"RemoveAgreed",
                                 Change::Remove,
                                 2024002,
                                 {true},
                                 nullptr,
                                 DrawChangeOutcome::Removed,
                                 kRemovalQuestion,
                                 true,
                                 1,
                                 std::nullopt},
                      ChangeCase{"RemoveDeclined",
                                 Change::Remove,
                                 2024002,
                                 {false},
                                 nullptr,
                                 DrawChangeOutcome::Declined,
                                 kRemovalQuestion,
                                 false,
                                 2,
                                 std::nullopt},
                      ChangeCase{"RemoveNotStored",
                                 Change::Remove,
                                 2024005,
                                 {},
                                 nullptr,
                                 DrawChangeOutcome::NotStored,
                                 "",
                                 true,
                                 2,
                                 HistoryMessage{"第 2024005 期没有开奖数据,历史记录未作更改!",
                                                MessageIcon::Error}},
                      ChangeCase{"RemoveFails",
                                 Change::Remove,
                                 2024002,
                                 {true},
                                 kDeleteFails,
                                 DrawChangeOutcome::RemovalFailed,
                                 kRemovalQuestion,
                                 true,
                                 2,
                                 kRemovalFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// With a savepoint held open on the same database, removal reports WriteInProgress, and its
// message uses the Information icon rather than Error.
TEST(DrawChangeWhileAWriteIsOpen, RemovesNothingAndSaysWhy) {
    HistoryTestState state;
    state.database.AddDraw(2024002, {1, 2, 3, 4, 5, 6, 7}, 8);
    FakeDialogs dialogs;
    // A yes is queued, so the nothing-removed result cannot come from a declined question.
    dialogs.answers = {true};
    HistoryDriver driver(state.context, dialogs);
    // The savepoint lives to the end of the test, so it is open while RemoveStoredDraw runs.
    const ScopedSavepoint open(state.db(), "another_step");

    const DrawRemoval removal = driver.RemoveStoredDraw(2024002);

    EXPECT_EQ(removal.outcome, DrawChangeOutcome::WriteInProgress);
    const std::optional<HistoryMessage> message = DrawChangeMessage(removal.outcome, 2024002);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, kWriteInProgressMessage);
    EXPECT_EQ(message->icon, MessageIcon::Information);
}

// The refusal must start with the fixed unreadable-file text and be longer than it, so some detail
// of the file's fault follows it.
TEST(HistoryDriverImport, AnUnreadableFileIsRefusedWithTheFilesFault) {
    HistoryTestState state;
    FakeDialogs dialogs;
    HistoryDriver driver(state.context, dialogs);
    const testing::TempFolder folder;

    // The temporary folder is empty, so missing.csv does not exist.
    const HistoryImportPlanning planning = driver.PlanImport(folder.path() / "missing.csv");

    EXPECT_TRUE(planning.refusal.starts_with(kHistoryFileUnreadableMessage)) << planning.refusal;
    EXPECT_GT(planning.refusal.size(), std::string(kHistoryFileUnreadableMessage).size());
}

// ConfirmRefusedLines asks one question built from the plan, returns the answer and also writes it
// into refusedLinesConfirmed.
TEST(HistoryDriverImport, AFileOfMostlyRefusedLinesIsImportedOnlyOnceThePlayerAgrees) {
    HistoryTestState state;
    HistoryImportPlan plan;
    plan.newDraws = 1;
    // Two skipped lines against one new draw, so most lines are refused.
    plan.skipped = {{2, "x"}, {3, "y"}};
    // Each answer gets its own dialogs and driver, so the question from one pass does not show up
    // in the other.
    for (const bool agreed : {false, true}) {
        SCOPED_TRACE(agreed);
        FakeDialogs dialogs;
        dialogs.answers = {agreed};
        HistoryDriver driver(state.context, dialogs);
        // Each pass uses a copy, because the call writes into the plan it is given; plan itself
        // stays unconfirmed and is used to build the expected question.
        HistoryImportPlan asked = plan;

        EXPECT_EQ(driver.ConfirmRefusedLines(asked), agreed);

        EXPECT_EQ(asked.refusedLinesConfirmed, agreed);
        EXPECT_EQ(dialogs.Texts(), std::vector{MostLinesRefusedQuestion(plan)});
    }
}

}  // namespace
}  // namespace quorvex
