/*
 * Checks what the conditions page does when it is entered: the warning shown while the pipeline is
 * busy, the analysis of the coming issue into 分析表, a window close asked for mid-analysis, and its
 * layout at several window sizes. Each test starts the window on a small history of draws and then
 * moves between pages through the driver, as a player would.
 */
#include <QScrollBar>
#include <QTimer>

#include "ConditionPageDriver.h"

namespace quorvex::testing {
namespace {

using ConditionPageSwitchTest = ConditionPageTest;

TEST_F(ConditionPageSwitchTest, EnteringDuringAPipelineRunWarnsOnceAndStillRefreshes) {
    // Draws up to 2006042 make 2006043 the coming issue, the one the analysis writes.
    Start({{2006041, {2, 5, 11, 19, 22, 30, 35}, 7}, {2006042, {3, 8, 15, 21, 26, 30, 35}, 12}});
    page_->window().SetPipelineBusy(true);
    page_->Open();
    EXPECT_EQ(Shown(),
              std::vector<std::string>{
                  "号码正在处理中！为保证运算的准确性,请不要更改各项条件的设置(可以查看)！"});
    EXPECT_EQ(dialogs().shown[0].icon, MessageIcon::None);
    EXPECT_TRUE(page_->window().Page(kConditionPage)->isVisible());

    SQLite::Statement analysed(db(), "SELECT DISTINCT 期数 FROM 分析表");
    ASSERT_TRUE(analysed.executeStep());
    EXPECT_EQ(analysed.getColumn(0).getInt(), 2006043);
    int flagged = 0;
    // Counting the numbers flagged as low chance shows that the analysis ran despite the warning.
    for (int n = 1; n <= 35; ++n) flagged += page_->window().Pick().LowChance(n) ? 1 : 0;
    EXPECT_GE(flagged, 3);

    // With the pipeline idle, leaving and entering the page again adds no second message.
    page_->window().SetPipelineBusy(false);
    page_->OpenPage(kHistoryPage);
    page_->Open();
    EXPECT_EQ(dialogs().shown.size(), 1u);
}

TEST_F(ConditionPageSwitchTest, TheTicketPageAnalysesTheComingIssue) {
    Start({{2006042, {3, 8, 15, 21, 26, 30, 35}, 12}});
    page_->OpenPage(kTicketPage);
    SQLite::Statement analysed(db(), "SELECT 遗漏期数 FROM 分析表 WHERE 号码=3 AND 期数=2006043");
    ASSERT_TRUE(analysed.executeStep());
    // Number 3 came in 2006042, so its omission count for 2006043 is 0.
    EXPECT_EQ(analysed.getColumn(0).getInt(), 0);
}

TEST_F(ConditionPageSwitchTest, ClosingDuringTheAnalysisClosesOnceItHasFinished) {
    Start({{2006042, {3, 8, 15, 21, 26, 30, 35}, 12}});
    frmMain& window = page_->window();
    bool closedDuringAnalysis = true;
    // Runs at the analysis' first look at the event loop.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(page_->page().Analysing());
        // close is refused while the analysis runs, yet the window ends up hidden and shut down
        // once it has finished.
        closedDuringAnalysis = window.close();
    });
    page_->Open();
    QApplication::processEvents();

    EXPECT_FALSE(closedDuringAnalysis);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Connections().main, nullptr);  // shut down after the analysis
}

TEST_F(ConditionPageSwitchTest, BothColumnsCanBeReadOnSmallAndLargeScreens) {
    Start({});
    page_->Open();
    frmMain& window = page_->window();
    window.showNormal();
    // From a wide laptop screen down to 800 × 500, the pick, the zones and the editor must never
    // overlap.
    for (const QSize size : {QSize(1366, 768), QSize(1024, 600), QSize(800, 500)}) {
        window.resize(size);
        QApplication::processEvents();
        ConditionPage& page = page_->page();
        const QRect pick = page.Pick()->geometry();
        const QRect zones = page.ZonePanel()->geometry();
        const QRect editor = page.Editor()->geometry();
        EXPECT_FALSE(pick.intersects(editor) || zones.intersects(editor) || pick.intersects(zones))
            << size.width();
        QScrollBar* bar = page.ScrollBar();
        // The scroll bar should appear only when the editor or the zone panel reaches past the
        // page's bottom.
        const bool fits = editor.bottom() < page.height() && zones.bottom() < page.height();
        EXPECT_EQ(bar->isVisible(), !fits) << size.width();
        if (fits) continue;
        // Scrolled to the end, both come into view, and the gap between the pick and the zones
        // stays the same, so they move together.
        bar->setValue(bar->maximum());
        EXPECT_LT(page.Editor()->geometry().bottom(), page.height()) << size.width();
        EXPECT_LT(page.ZonePanel()->geometry().bottom(), page.height()) << size.width();
        EXPECT_EQ(page.ZonePanel()->geometry().top() - page.Pick()->geometry().bottom(),
                  zones.top() - pick.bottom());
    }
}

}  // namespace
}  // namespace quorvex::testing
