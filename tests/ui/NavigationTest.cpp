/*
 * Drives the main window through its page controls and checks that the picture button and the
 * radio option for each page lead to the same result. ChooseWith first selects a starting page and
 * clears the chart title, the recorded shell requests and the dialogs. It then clicks the control
 * and gathers the visible pages, checked option, chart title, shell requests and messages into one
 * Outcome that compares as a whole.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "charts/ChartWindowFixture.h"
#include "ui/PictureButton.h"
#include "ui/charts/ChartPage.h"
#include "ui/charts/StatisticChartView.h"

namespace quorvex {
namespace {

// What the player sees after choosing a page, and what the desktop was asked to open.
struct Outcome {
    std::vector<int> visiblePages;
    int selectedOption = -1;
    QString chartTitle;
    std::vector<testing::RecordingShell::Request> opened;
    std::vector<std::string> messages;
    bool operator==(const Outcome&) const = default;
};

class NavigationTest : public testing::ChartWindowFixture {
  protected:
    Outcome ChooseWith(QAbstractButton* control, int fromPage) {
        // Selecting fromPage first makes every choice start from the same page, so the outcomes of
        // button and option can be compared.
        QTest::mouseClick(window_->PageOption(fromPage), Qt::LeftButton);
        // A chart drawn earlier must not pass for one this choice drew.
        window_->ChartTab()->Chart()->chart()->setTitle(QString());
        shell_.requests.clear();
        dialogs_.shown.clear();

        QTest::mouseClick(control, Qt::LeftButton);
        Outcome outcome;
        for (int i = 0; i < kPageCount; ++i) {
            if (window_->Page(i)->isVisible()) outcome.visiblePages.push_back(i);
            if (window_->PageOption(i)->isChecked()) outcome.selectedOption = i;
        }
        outcome.chartTitle = window_->ChartTab()->Chart()->Title();
        outcome.opened = shell_.requests;
        outcome.messages = dialogs_.Texts();
        return outcome;
    }
};

TEST_F(NavigationTest, PictureButtonDoesWhatItsOptionDoesOnEveryPage) {
    StoreDraws(2006001, 2006060);
    Start();
    for (int page = 0; page < kPageCount; ++page) {
        // The starting page always differs from the chosen one, so a choice that switches pages is
        // seen to switch.
        const int fromPage = page == kHistoryPage ? 5 : kHistoryPage;
        const Outcome byButton = ChooseWith(window_->NavigationButton(page), fromPage);
        const Outcome byOption = ChooseWith(window_->PageOption(page), fromPage);

        EXPECT_EQ(byButton, byOption) << page;
        EXPECT_EQ(byButton.selectedOption, page);
        // The news choice leaves the starting page on screen; every other choice shows only its
        // own page.
        EXPECT_EQ(byButton.visiblePages, std::vector{page == kNewsPage ? fromPage : page});
        EXPECT_EQ(byButton.opened.size(), page == kNewsPage ? 1u : 0u) << page;
        if (page == kChartPage) {
            // The stored draws end at 2006060, and the chart is titled for the issue after them.
            EXPECT_EQ(byButton.chartTitle, "第 2006061 期号码遗漏分析");
        }
    }
}

TEST_F(NavigationTest, NewsOpensTheNewsTargetAndKeepsThePageOnScreen) {
    StoreDraws(2006001, 2006002);
    Start();
    const Outcome news = ChooseWith(window_->PageOption(kNewsPage), kChartPage);
    EXPECT_EQ(news.visiblePages, std::vector{kChartPage});
    // The news target from the default settings is opened with the program's own folder as working
    // folder.
    const testing::RecordingShell::Request expected{
        "open", QString::fromStdString(Settings{}.newsTarget), QApplication::applicationDirPath()};
    EXPECT_EQ(news.opened, std::vector{expected});
}

TEST_F(NavigationTest, ToolsPageIsAFrameOfItsOwn) {
    Start();
    QTest::mouseClick(window_->NavigationButton(kToolsPage), Qt::LeftButton);
    const auto* panel = window_->Page(kToolsPage)->findChild<QWidget*>("ToolsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window_->Page(kToolsPage)->rect().contains(panel->geometry()));
}

}  // namespace
}  // namespace quorvex
