/*
 * Checks the history page's layout. The entry row, the two update buttons and the mode box must
 * sit below the grid without overlapping at three window sizes. The grid must keep a least width
 * of 554.25 points in a narrow window. The newest draw must stay current and wholly in view in
 * both grid modes: after typing draws, after start-up on 60 stored draws, and across resizes. Most
 * tests start on a new data folder through StartedHistoryPageTest; the start-up test fills its own
 * database first.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <string>
#include <utility>

#include "HistoryPageDriver.h"
#include "store/DeliveredSchema.h"
#include "store/Settings.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::HistoryPageDriver;
using testing::StartedWindow;
using testing::TempFolder;

// Adds nothing to StartedHistoryPageTest; it only names the suite.
class HistoryPageLayoutTest : public testing::StartedHistoryPageTest {};

// Maximised on the screens players have, from 1024 × 768 up.
TEST_F(HistoryPageLayoutTest, BarPartsSitSideBySideBelowTheGrid) {
    const HistoryPage& page = page_.page();
    const QWidget* modeBox = page.OptionHistoryMode(0)->parentWidget();
    started_.window->showNormal();
    for (const QSize windowSize : {QSize(1024, 738), QSize(1366, 738), QSize(1920, 1050)}) {
        started_.window->resize(windowSize);
        const std::pair<const char*, QRect> parts[] = {
            {"entry row", page.TextHistory()->geometry()},
            {"手工更新", page.cmmUpdateHistory(HistoryPage::kManualUpdate)->geometry()},
            {"自动更新", page.cmmUpdateHistory(HistoryPage::kOnlineUpdate)->geometry()},
            {"数据模式", modeBox->geometry()},
        };
        // Each part is checked only against the parts after it, so every pair is tested once for
        // overlap.
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            const auto& [name, part] = parts[i];
            EXPECT_TRUE(page.rect().contains(part)) << name << " at " << windowSize.width();
            EXPECT_GT(part.top(), page_.grid().geometry().bottom()) << name;
            for (std::size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(part.intersects(parts[j].second)) << name << " / " << parts[j].first;
        }
        // "手工更新" above "自动更新", both between the entry row and the mode box.
        EXPECT_LT(parts[1].second.bottom(), parts[2].second.top());
        // Left to right along one bar: the entry row, then the buttons, then the mode box.
        EXPECT_LT(parts[0].second.right(), parts[1].second.left());
        EXPECT_LT(parts[1].second.right(), parts[3].second.left());
        // The grid spans the whole page width.
        EXPECT_EQ(page_.grid().width(), page.width());
        for (const QRadioButton* option : {page.OptionHistoryMode(0), page.OptionHistoryMode(1)})
            EXPECT_TRUE(modeBox->rect().contains(option->geometry()));
    }
}

TEST_F(HistoryPageLayoutTest, NarrowWindowKeepsTheGridAtItsLeastWidth) {
    frmMain& window = *started_.window;
    window.showNormal();
    window.resize(420, 500);
    // 554.25 points at the window's DPI, about 739 pixels at 96 DPI; the page is made narrower
    // than that, and rounding may leave the grid one pixel short.
    const double leastWidth = 554.25 * window.logicalDpiX() / 72.0;
    ASSERT_LT(page_.page().width(), leastWidth);
    EXPECT_GE(page_.grid().width(), leastWidth - 1);
}

// More draws than fit; the record mode's columns fit the width, the chart's scroll sideways.
TEST_F(HistoryPageLayoutTest, NewestDrawIsInFullViewAndItsIssueReadableInBothModes) {
    started_.window->showNormal();
    started_.window->resize(1366, 460);
    // Twelve typed draws overflow a window 460 pixels high, so a vertical scroll bar must appear.
    for (int issue = 2006001; issue <= 2006012; ++issue) {
        const std::string typed = std::to_string(issue);
        page_.TypeDraw({typed.c_str(), "02", "09", "13", "18", "24", "29", "33", "07"});
        page_.Press(HistoryPage::kManualUpdate);
    }
    HistoryGrid& grid = page_.grid();
    for (const HistoryGridMode mode : {HistoryGridMode::Record, HistoryGridMode::Chart}) {
        page_.ChooseMode(mode);
        ASSERT_EQ(page_.Rows(), 12);
        // Only the chart mode's columns are wide enough to need a horizontal scroll bar.
        ASSERT_EQ(grid.horizontalScrollBar()->isVisible(), mode == HistoryGridMode::Chart);
        ASSERT_TRUE(grid.verticalScrollBar()->isVisible());

        const QModelIndex newest = grid.currentIndex();
        EXPECT_EQ(newest.row(), 11);
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(newest)));
        // Made current, not selected: the newest draw keeps its colours.
        EXPECT_FALSE(grid.selectionModel()->isSelected(newest));

        QStyleOptionViewItem cell;
        cell.initFrom(grid.viewport());
        cell.font = grid.font();
        // The width the delegate wants for the issue text, measured with the grid's own font and
        // viewport style.
        const int needed = grid.itemDelegateForIndex(newest)->sizeHint(cell, newest).width();
        EXPECT_EQ(newest.data().toString(), "2006012");
        EXPECT_GE(grid.columnWidth(newest.column()), needed + 1);  // and the grid line
    }
}

// True when the current index is the last row and its cell lies wholly inside the viewport.
bool NewestRowInFullView(const HistoryGrid& grid) {
    const QModelIndex current = grid.currentIndex();
    return current.row() == grid.model()->rowCount() - 1 &&
           grid.viewport()->rect().contains(grid.visualRect(current));
}

TEST(HistoryGridStartTest, NewestDrawIsInViewAfterStartupAndStaysThereWhenTheWindowResizes) {
    TempFolder temp;
    const fs::path folder = temp / "data";
    fs::create_directories(folder);
    CreateDeliveredDatabase(folder / Settings{}.dbFileName);
    {
        // The Database object closes at the end of this block, so all 60 rows are written before
        // the window starts.
        SQLite::Database db(folder / Settings{}.dbFileName, SQLite::OPEN_READWRITE);
        SQLite::Statement insert(db,
                                 "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,"
                                 "号码7,特别号,已完成) VALUES (?,2,9,13,18,24,29,33,7,'Y')");
        for (int issue = 2006001; issue <= 2006060; ++issue) {
            insert.bind(1, issue);
            insert.exec();
            insert.reset();
        }
    }
    StartedWindow started(folder);
    ASSERT_NE(started.window, nullptr);
    HistoryPageDriver page(started.window.get());
    EXPECT_EQ(page.LastIssueShown(), "2006060");
    EXPECT_TRUE(NewestRowInFullView(page.grid()));

    started.window->showNormal();
    // After each resize, down to 800 × 400, the newest row must still be current and in full view.
    for (const QSize size : {QSize(1366, 738), QSize(800, 400), QSize(1024, 600)}) {
        started.window->resize(size);
        EXPECT_TRUE(NewestRowInFullView(page.grid())) << size.width() << "x" << size.height();
    }
}

}  // namespace
}  // namespace quorvex
