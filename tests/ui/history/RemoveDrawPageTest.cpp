/*
 * Tests removing one stored draw from the history page through a page driver on a started window.
 * The fixture types three draws in by hand and saves each one. A parameterised test then removes
 * the middle draw with the Delete key or the grid's context-menu action, in either grid mode,
 * answering the confirmation yes or no. It checks the question's text, the rows left, the issue
 * offered next, and that the other mode shows the same draws. Other tests cover removing the
 * latest draw, a removal tried while a transaction is open, and a removal the database refuses.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <ostream>
#include <string>

#include "HistoryPageDriver.h"

namespace quorvex {
namespace {

using testing::HistoryPageDriver;
using testing::TypedDraw;

// Each entry is an issue, seven numbers and the special number; the middle one comes back in the
// question as "01 05 09 14 19 27 33 特别号 20".
const TypedDraw kStored[] = {
    {"2019151", "03", "08", "15", "21", "26", "30", "35", "12"},
    {"2019152", "01", "05", "09", "14", "19", "27", "33", "20"},
    {"2019153", "02", "04", "06", "08", "10", "12", "14", "16"},
};

// A window whose history holds the three draws above, typed in by hand.
class RemoveDrawPageTest : public testing::StartedHistoryPageTest {
  protected:
    void SetUp() override {
        StartedHistoryPageTest::SetUp();
        for (const TypedDraw& draw : kStored) {
            page_.TypeDraw(draw);
            page_.Press(HistoryPage::kManualUpdate);
        }
        // These checks stop a case before its own steps if typing the draws raised any dialog, so
        // the tests' counts of shown dialogs start from zero.
        ASSERT_EQ(page_.Rows(), 3);
        ASSERT_TRUE(started_.dialogs.shown.empty());
    }

    QAction& removeEntry() const { return *page_.page().RemoveDrawAction(); }

    // Reads the 总期数 cell of each grid row in grid order, so comparing with a vector checks both
    // which draws are left and their order.
    std::vector<QString> IssuesShown() const {
        std::vector<QString> issues;
        for (int row = 0; row < page_.Rows(); ++row) issues.push_back(page_.Text(row, "总期数"));
        return issues;
    }
};

enum class Trigger { DeleteKey, ContextEntry };

struct RemovalCase {
    const char* name;
    HistoryGridMode mode;
    Trigger trigger;
    // Queued in dialogs.answers as the reply to the confirmation question.
    bool answer;
};

// Lets googletest print a failing case by its name.
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoveDrawByPlayerTest : public RemoveDrawPageTest,
                               public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemoveDrawByPlayerTest, AsksNamingTheDrawAndRemovesItOnlyOnYes) {
    const RemovalCase& c = GetParam();
    page_.ChooseMode(c.mode);
    // The action is only enabled once a row is selected.
    EXPECT_FALSE(removeEntry().isEnabled()) << "no row is selected yet";
    ASSERT_EQ(page_.grid().contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_TRUE(page_.grid().actions().contains(&removeEntry()));
    EXPECT_EQ(removeEntry().text(), "删除该期开奖数据...");
    started_.dialogs.answers = {c.answer};

    if (c.trigger == Trigger::DeleteKey) {
        // Row 1 holds 2019152, the middle draw, so the latest draw and the offered issue stay as
        // they were.
        page_.ClickRow(1);
        page_.PressDelete();
    } else {
        // The right click selects the row, which is what enables the action checked next.
        page_.ClickRow(1, Qt::RightButton);
        ASSERT_TRUE(removeEntry().isEnabled());
        removeEntry().trigger();  // what choosing the entry in the context menu does
    }

    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text,
              "确定要删除第 2019152 期的开奖数据(01 05 09 14 19 27 33 特别号 20)吗？");
    EXPECT_EQ(started_.dialogs.shown[0].icon, MessageIcon::Question);
    EXPECT_TRUE(page_.page().OptionHistoryMode(static_cast<int>(c.mode))->isChecked());
    EXPECT_EQ(page_.grid().Mode(), static_cast<int>(c.mode));
    // 2019153 is still the latest draw after either answer, so the offered issue stays 2019154.
    EXPECT_EQ(page_.box(0).text(), "2019154");
    const std::vector<QString> remaining =
        c.answer ? std::vector<QString>{"2019151", "2019153"}
                 : std::vector<QString>{"2019151", "2019152", "2019153"};
    EXPECT_EQ(IssuesShown(), remaining);
    // The other mode shows the same draws: the distribution was rebuilt.
    page_.ChooseMode(c.mode == HistoryGridMode::Record ? HistoryGridMode::Chart
                                                       : HistoryGridMode::Record);
    EXPECT_EQ(IssuesShown(), remaining);
}

// Six cases, named by their name field through the lambda, so each shows up as its own test.
INSTANTIATE_TEST_SUITE_P(
    Triggers, RemoveDrawByPlayerTest,
    ::testing::Values(
        RemovalCase{"DeleteKeyAnsweredYes", HistoryGridMode::Record, Trigger::DeleteKey, true},
        RemovalCase{"DeleteKeyAnsweredNo", HistoryGridMode::Record, Trigger::DeleteKey, false},
        RemovalCase{"ContextEntryAnsweredYes", HistoryGridMode::Record, Trigger::ContextEntry,
                    true},
        RemovalCase{"ContextEntryAnsweredNo", HistoryGridMode::Record, Trigger::ContextEntry,
                    false},
        RemovalCase{"ChartModeDeleteKeyAnsweredYes", HistoryGridMode::Chart, Trigger::DeleteKey,
                    true},
        RemovalCase{"ChartModeContextEntryAnsweredNo", HistoryGridMode::Chart,
                    Trigger::ContextEntry, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With 2019153 removed, the latest stored draw is 2019152 and the offered issue falls back to
// 2019153.
TEST_F(RemoveDrawPageTest, RemovingTheLatestDrawOffersItsIssueAgain) {
    started_.dialogs.answers = {true};
    page_.ClickRow(2);
    page_.PressDelete();

    EXPECT_EQ(IssuesShown(), (std::vector<QString>{"2019151", "2019152"}));
    EXPECT_EQ(page_.box(0).text(), "2019153");
    // 2019153 typed again is the offered issue, so it is saved without a question.
    started_.dialogs.shown.clear();
    page_.TypeDraw(kStored[2]);
    page_.Press(HistoryPage::kManualUpdate);
    EXPECT_TRUE(started_.dialogs.shown.empty());
    EXPECT_EQ(page_.Rows(), 3);
}

// The removal would join the step's transaction and be undone with it.
TEST_F(RemoveDrawPageTest, ARemovalWaitsWhileALongStepIsWriting) {
    // An open BEGIN on the window's main connection stands for a step writing to the database.
    SQLite::Database& db = *started_.window->Connections().main;
    started_.dialogs.answers = {true};
    page_.ClickRow(1);
    db.exec("BEGIN");
    page_.PressDelete();
    db.exec("ROLLBACK");

    // Only the busy message was shown, so the check for a running write comes before the
    // confirmation question.
    ASSERT_EQ(started_.dialogs.shown.size(), 1u);
    EXPECT_EQ(started_.dialogs.shown[0].text, "号码运算正在写入数据,请等它完成后再保存！");
    EXPECT_EQ(page_.Rows(), 3);
    page_.PressDelete();
    EXPECT_EQ(page_.Rows(), 2);
}

TEST_F(RemoveDrawPageTest, AFailedRemovalIsReportedAndChangesNothing) {
    // The trigger aborts every DELETE on 历史记录, so the removal fails inside the database after the
    // player has said yes.
    started_.window->Connections().main->exec(
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON 历史记录 "
        "BEGIN SELECT RAISE(ABORT, 'delete refused'); END");
    started_.dialogs.answers = {true};
    page_.ChooseMode(HistoryGridMode::Chart);
    page_.ClickRow(1);
    page_.PressDelete();

    // The first dialog is the confirmation and the second is the error.
    ASSERT_EQ(started_.dialogs.shown.size(), 2u);
    EXPECT_EQ(started_.dialogs.shown[1].text, "删除开奖数据失败,数据未更改!");
    EXPECT_EQ(started_.dialogs.shown[1].icon, MessageIcon::Error);
    EXPECT_EQ(IssuesShown(), (std::vector<QString>{"2019151", "2019152", "2019153"}));
    EXPECT_TRUE(page_.page().OptionHistoryMode(1)->isChecked());  // the records, as shown
    EXPECT_EQ(page_.box(0).text(), "2019154");
}

}  // namespace
}  // namespace quorvex
