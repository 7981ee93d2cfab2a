#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HistoryPageDriver.h"
#include "ui/history/HistoryImportPreview.h"

namespace quorvex {
namespace {

using testing::HistoryPageDriver;
using testing::StartedWindow;
using testing::TempFolder;
using testing::TypedDraw;

// A window on a history of draws 2006036..2006050 without 2006045, each 01..07 with special
// number 08, imported from a file: a player's history with one issue not yet typed in.
class ChartModeTest : public ::testing::Test {
  protected:
    TempFolder temp_;
    std::unique_ptr<StartedWindow> started_;
    std::unique_ptr<HistoryPageDriver> page_;

    void SetUp() override {
        started_ = std::make_unique<StartedWindow>(temp_ / "data");
        ASSERT_NE(started_->window, nullptr);
        page_ = std::make_unique<HistoryPageDriver>(started_->window.get());
        std::string history;
        for (int issue = 2006036; issue <= 2006050; ++issue)
            if (issue != 2006045) history += std::to_string(issue) + " 01 02 03 04 05 06 07 08\n";
        Import(history);
        ASSERT_EQ(page_->Rows(), 14);
        started_->dialogs.shown.clear();
        // The preview took the focus; the player's next keys go to the window again.
        QApplication::setActiveWindow(started_->window.get());
    }

    bool ShowsChartMode() const {
        return page_->page().OptionHistoryMode(0)->isChecked() &&
               page_->grid().Mode() == HistoryGrid::kChartMode;
    }

    // Imports a file holding text through the grid's entry, answering the preview "导入".
    void Import(const std::string& text) {
        const auto file = temp_ / "历史.txt";
        std::ofstream(file, std::ios::binary) << text;
        page_->page().SetImportFileChooser([file](QWidget*) { return file; });
        QTimer::singleShot(0, [] {
            auto* preview = qobject_cast<HistoryImportPreview*>(QApplication::activeModalWidget());
            if (!preview) return ADD_FAILURE() << "no preview is up";
            QTest::mouseClick(preview->ImportButton(), Qt::LeftButton);
        });
        page_->page().ImportHistoryAction()->trigger();
    }
};

TEST_F(ChartModeTest, ShowsTheDrawsTypedInOrImportedAndStaysInChartMode) {
    page_->ChooseMode(HistoryGridMode::Chart);
    ASSERT_EQ(page_->LastIssueShown(), "2006050");

    page_->TypeDraw({"2006051", "03", "08", "15", "21", "26", "30", "35", "12"});
    page_->Press(HistoryPage::kManualUpdate);

    EXPECT_TRUE(started_->dialogs.shown.empty());
    EXPECT_TRUE(ShowsChartMode());
    EXPECT_EQ(page_->Rows(), 15);
    EXPECT_EQ(page_->LastIssueShown(), "2006051");
    EXPECT_EQ(page_->Text(14, "15"), "15");
    EXPECT_EQ(page_->Text(14, "12T"), "12");

    Import("2006052 02 04 06 08 10 12 14 16\n2006053 01 03 05 07 09 11 13 15\n");

    EXPECT_TRUE(ShowsChartMode());
    EXPECT_EQ(page_->Rows(), 17);
    EXPECT_EQ(page_->LastIssueShown(), "2006053");
    EXPECT_EQ(page_->Text(16, "13"), "13");

    // Record mode, chosen afterwards, shows the same draws.
    page_->ChooseMode(HistoryGridMode::Record);
    EXPECT_EQ(page_->Rows(), 17);
    EXPECT_EQ(page_->LastIssueShown(), "2006053");
}

TEST_F(ChartModeTest, AnUpdateInRecordModeStaysInRecordMode) {
    page_->TypeDraw({"2006051", "03", "08", "15", "21", "26", "30", "35", "12"});
    page_->Press(HistoryPage::kManualUpdate);

    EXPECT_TRUE(page_->page().OptionHistoryMode(1)->isChecked());
    EXPECT_EQ(page_->grid().Mode(), HistoryGrid::kRecordMode);
    EXPECT_EQ(page_->LastIssueShown(), "2006051");
}

// Every later draw whose window reaches back to the typed one is measured against it: the
// draws around it all hold 01..07, the typed one shares only 03 with them.
TEST_F(ChartModeTest, ADrawTypedInBelowTheLatestMeasuresTheLaterDrawsAgain) {
    auto row = [this](const char* issue) {
        for (int r = 0; r < page_->Rows(); ++r)
            if (page_->Text(r, "总期数") == issue) return r;
        return -1;
    };
    ASSERT_EQ(page_->Text(row("2006046"), "温度值"), "63");
    started_->dialogs.answers = {true};  // 2006045 is not the issue offered

    page_->TypeDraw({"2006045", "03", "08", "15", "21", "26", "30", "35", "12"});
    page_->Press(HistoryPage::kManualUpdate);

    ASSERT_EQ(started_->dialogs.Texts(),
              std::vector<std::string>{"输入的期号 2006045 不是下一期 2006051,确定要保存吗？"});
    const struct {
        const char* issue;
        const char* neighbours;
        const char* repeats;
        const char* temperature;
    } expected[] = {
        {"2006044", "7", "7", "56"},  // before the typed draw: as it was, eight draws back
        {"2006046", "3", "1", "57"},  // 02, 04 and 07 lie next to 03 and 08
        {"2006050", "7", "7", "57"},  // the ninth draw before it is the typed one
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.issue);
        ASSERT_GE(row(e.issue), 0);
        EXPECT_EQ(page_->Text(row(e.issue), "邻号"), e.neighbours);
        EXPECT_EQ(page_->Text(row(e.issue), "重号"), e.repeats);
        EXPECT_EQ(page_->Text(row(e.issue), "温度值"), e.temperature);
    }
}

}  // namespace
}  // namespace quorvex
