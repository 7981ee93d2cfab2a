/*
 * Starts the history page on three draws plus one row stored under a parameter issue: 2147483647,
 * 3000000000, 0 and -5. Start-up must name that row in an error message shown over the visible
 * main window and leave the issue box empty. A draw typed meanwhile is saved, but the message
 * comes again. Removing the row through the context menu brings back the offer of the next issue.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HistoryPageDriver.h"
#include "store/LatestIssue.h"

namespace quorvex {
namespace {

using testing::HistoryPageDriver;
using testing::TempFolder;

// Whether the main window is on screen, as the player must see the grid a message points to.
bool MainWindowShown() {
    // Looks through every top-level widget, so it needs no pointer to the window being started.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<frmMain*>(widget) && widget->isVisible()) return true;
    return false;
}

// A history of three draws and one row under an issue no draw may have.
class DamagedIssuePageTest : public ::testing::TestWithParam<std::int64_t> {
  protected:
    void SetUp() override {
        testing::StoreIssues(temp_ / "data", {2019151, 2019152, 2019153, GetParam()});
        // Records, for each message, whether the main window was visible at that moment; it is set
        // before start-up so the start-up message is caught.
        dialogs_.onShow = [this] { shownOverWindow_.push_back(MainWindowShown()); };
        window_ = StartQuorvex(temp_ / "data", dialogs_, shell_);
        ASSERT_NE(window_, nullptr);
        page_ = std::make_unique<HistoryPageDriver>(window_.get());
    }

    // Returns the row whose 总期数 text equals the issue, or -1 when no row has it.
    int RowOf(std::int64_t issue) const {
        for (int row = 0; row < page_->Rows(); ++row)
            if (page_->Text(row, "总期数") == QString::number(issue)) return row;
        return -1;
    }

    TempFolder temp_;
    testing::WatchedDialogs dialogs_;
    testing::RecordingShell shell_;
    std::unique_ptr<frmMain> window_;
    std::vector<bool> shownOverWindow_;
    std::unique_ptr<HistoryPageDriver> page_;
};

TEST_P(DamagedIssuePageTest, StartNamesTheRowAndItsRemovalBringsBackTheOffer) {
    const std::int64_t damaged = GetParam();
    const std::string named = DamagedIssueMessage(damaged);
    ASSERT_EQ(dialogs_.Texts(), std::vector<std::string>{named});
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(shownOverWindow_, std::vector<bool>{true});
    // An empty first box means no next issue is offered while the damaged row is there.
    EXPECT_EQ(page_->box(0).text(), "");
    ASSERT_GE(RowOf(damaged), 0) << "the grid shows the issue as stored";

    // A draw typed meanwhile is saved; the offer stays away while the row is there.
    page_->TypeDraw({"2019154", "03", "08", "15", "21", "26", "30", "35", "12"});
    page_->Press(HistoryPage::kManualUpdate);
    // The update repeats the same message, so it is now listed twice.
    EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{named, named}));
    EXPECT_EQ(page_->box(0).text(), "");

    dialogs_.shown.clear();
    // The single queued true answer confirms the removal question.
    dialogs_.answers = {true};
    page_->ClickRow(RowOf(damaged), Qt::RightButton);
    page_->page().RemoveDrawAction()->trigger();

    EXPECT_EQ(dialogs_.Texts(),
              std::vector<std::string>{"确定要删除第 " + std::to_string(damaged) +
                                       " 期的开奖数据(01 02 03 04 05 06 07 特别号 08)吗？"});
    EXPECT_EQ(RowOf(damaged), -1);
    // With the row gone, the newest issue is the typed 2019154, so 2019155 is offered.
    EXPECT_EQ(page_->box(0).text(), "2019155");
}

INSTANTIATE_TEST_SUITE_P(Issues, DamagedIssuePageTest,
                         ::testing::Values(2'147'483'647LL, 3'000'000'000LL, 0LL, -5LL),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // negative issue becomes Minus and its digits: -5 gives Minus5.
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : std::to_string(info.param);
                         });

}  // namespace
}  // namespace quorvex
