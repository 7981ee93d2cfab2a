/*
 * Drives the conditions page's analyse button and checks the frmFenXi window it opens: its title,
 * tool-window flags, fixed size, issue label, close button and a grid of 35 rows of per-number
 * figures. The fixture starts every test on kThreeDraws. PressAnalyse clicks the button and
 * returns the window the page now holds. Cell and Column read the grid by column heading, so tests
 * name columns rather than positions, and ClickHeading sorts. A second fixture starts on an empty
 * history, where analysing shows a message and opens no window.
 */
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "ConditionPageDriver.h"
#include "ui/overview/frmFenXi.h"

namespace quorvex::testing {
namespace {

class OverviewTest : public ConditionPageTest {
  protected:
    void SetUp() override { StartOnPage(kThreeDraws); }
    // Returns the overview the page keeps after the click, or null when none was opened; the first
    // test asserts it is not null.
    frmFenXi* PressAnalyse() {
        page_->Click(page_->pick().AnalyseButton());
        return page_->page().Overview();
    }
    // Finds the column through the model's ColumnIndex by heading and returns the cell's display
    // text; the overview is dereferenced unchecked, so it must be open.
    QString Cell(int row, const char* column) const {
        const frmFenXi& overview = *page_->page().Overview();
        const int c = overview.Rows().ColumnIndex(QString::fromUtf8(column));
        return overview.Rows().index(row, c).data().toString();
    }
    std::vector<double> Column(const char* column) const {
        std::vector<double> values;
        for (int row = 0; row < 35; ++row) values.push_back(Cell(row, column).toDouble());
        return values;
    }
    void ClickHeading(int column) {
        QHeaderView* header = page_->page().Overview()->Grid()->horizontalHeader();
        // The middle of the heading: near its edges a press starts a resize.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(OverviewTest, AnalyseShowsAllThirtyFiveNumbersForTheComingIssueAboveTheWindow) {
    frmFenXi* overview = PressAnalyse();
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(overview->windowTitle(), "  ★★★★★★★★ 各号码开出机率情况总览 ★★★★★★★★");
    EXPECT_TRUE(overview->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(overview->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(overview->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(overview->minimumSize(), overview->maximumSize());

    EXPECT_EQ(overview->IssueLabel()->text(), "第2006043期");
    EXPECT_EQ(overview->IssueLabel()->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(overview->IssueLabel()->font().pointSize(), 18);
    EXPECT_TRUE(overview->IssueLabel()->font().bold() &&
                overview->IssueLabel()->font().underline());
    EXPECT_EQ(overview->CloseButton()->text(), "关 闭");

    QTableView* grid = overview->Grid();
    ASSERT_EQ(grid->model()->rowCount(), 35);
    // Column 0, headed 期数, stays in the model but is hidden from view.
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "期数");
    // Widths are in points, turned into pixels at 72 points to the inch: at 96 DPI, 22.5 points
    // give 30 pixels and 54 give 72.
    EXPECT_EQ(grid->columnWidth(1), qRound(22.5 * grid->logicalDpiX() / 72.0));
    EXPECT_EQ(grid->columnWidth(2), qRound(54 * grid->logicalDpiX() / 72.0));
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(grid->model()->index(0, c).data(Qt::TextAlignmentRole).toInt(), Qt::AlignCenter);
    // As high as the conditions frame, unless the screen is too short for that.
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_LE(grid->height(), page_->editor().height());
    EXPECT_LE(overview->height(), screen);
    // With 300 and 2000 the grid takes height 300, and the window becomes the grid's top plus 300
    // plus 7.5 times the grid's left offset: a grid at x 8, y 40 gives 40 + 300 + 60 = 400.
    overview->FitGridHeight(300, 2000);
    EXPECT_EQ(grid->height(), 300);
    EXPECT_EQ(overview->height(), grid->y() + 300 + qRound(7.5 * grid->x()));
    // Unsorted, row 4 holds the number 5.
    EXPECT_EQ(Cell(4, "号码"), "5");
    EXPECT_EQ(Cell(4, "最近五期开出次数"), "2");
    EXPECT_EQ(Cell(34, "遗漏期数"), "0");
}

TEST_F(OverviewTest, HeadingsSortAndTheLastOrderOutlivesTheWindow) {
    PressAnalyse();
    ClickHeading(5);
    const std::vector<double> omission = Column("遗漏期数");
    // Reversed iterators make is_sorted check a descending order, highest first.
    EXPECT_TRUE(std::is_sorted(omission.rbegin(), omission.rend()));
    EXPECT_EQ(omission.front(), 2);
    EXPECT_EQ(omission.back(), -1);  // numbers that never came are last

    ClickHeading(1);
    // Heading 1 puts the numbers back in ascending order, 1 to 35.
    for (int row = 0; row < 35; ++row) EXPECT_EQ(Cell(row, "号码"), QString::number(row + 1));

    ClickHeading(2);
    page_->Click(page_->page().Overview()->CloseButton());
    QApplication::processEvents();
    // Once the close has been processed, the page no longer holds an overview.
    EXPECT_EQ(page_->page().Overview(), nullptr);

    PressAnalyse();
    // No heading is clicked here: the new window comes up sorted by heading 2, the last one
    // pressed before closing.
    const std::vector<double> chance = Column("开出机率");
    EXPECT_TRUE(std::is_sorted(chance.rbegin(), chance.rend()));
}

using EmptyHistoryOverviewTest = ConditionPageTest;

// With no draws, analysing answers with a message and keeps no overview.
TEST_F(EmptyHistoryOverviewTest, AnalyseExplainsInsteadOfShowingAGrid) {
    StartOnPage({});
    page_->Click(page_->pick().AnalyseButton());
    EXPECT_EQ(page_->page().Overview(), nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"还没有开奖记录,无法分析各号码的开出机率！"});
}

}  // namespace
}  // namespace quorvex::testing
