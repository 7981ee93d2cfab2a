/*
 * Drives the whole window through TicketPageTest to check what follows Generate, FilterAndWheel,
 * CheckDraw, SmallerWheel and Delete. The tests read the status line's first part; the grid's
 * colours, tooltips and prize column after a draw check; the outcome of stopping the smaller-wheel
 * search; and where the added buttons sit. FilterAndWheel unticks every condition, so only the
 * chosen wheel reduces the issue.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>

#include <bit>

#include "TicketPageDriver.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

class WheelAndPrizeTest : public TicketPageTest {
  protected:
    void FilterAndWheel(IssueNo issue, WheelOption wheel) {
        // With every condition off, any drop in tickets comes from the wheel alone.
        for (int n = 1; n <= kConditionCount; ++n) window_->Filters().SetTicked(n, false);
        window_->Filters().wheel = wheel;
        dialogs_.promptAnswers = {std::to_string(issue)};
        Press(PipelineButton::FilterAndWheel);
    }
    // The issue and its tickets, before the odds that follow them.
    QString Status() const {
        // Cutting at the first double space keeps the issue and ticket count and drops the odds
        // that follow them.
        return page().StatusLine()->text().section(QStringLiteral("  "), 0, 0);
    }
    // Matches a row by its seven numbers, as displayed and joined by single spaces; it returns -1
    // if no row matches.
    int RowOf(const QString& numbers) const {
        for (int r = 0; r < Rows(); ++r) {
            QStringList row;
            for (int i = 1; i <= 7; ++i) row << Text(r, ("号码" + std::to_string(i)).c_str());
            if (row.join(' ') == numbers) return r;
        }
        return -1;
    }
    QVariant Cell(int row, int column, int role) const {
        return grid().Rows().index(row, column).data(role);
    }
};

TEST_F(WheelAndPrizeTest, TheStatusLineShowsTheIssueAndTheTicketsAfterEveryStep) {
    EXPECT_EQ(Status(), "日志表中没有号码");
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Ten picked numbers taken seven at a time give C(10,7)=120 tickets.
    EXPECT_EQ(Status(), "第2026001期：共 120 注");
    FilterAndWheel(2026001, WheelOption::Bao6);
    EXPECT_EQ(Status(), "第2026001期：共 " + QString::number(Rows()) + " 注");
    EXPECT_LT(Rows(), 120);

    Generate(2026002, {1, 2, 3, 4, 5, 6, 7, 8});
    // Rows now counts the tickets of both issues: the wheeled first issue plus the 8 of the
    // second.
    const QString both = "(日志表共 2 期 " + QString::number(Rows()) + " 注)";
    EXPECT_EQ(Status(), "第2026002期：共 8 注" + both);
    grid().setCurrentIndex(grid().Rows().index(0, 0));
    // Row 0 belongs to 2026001, so its count is the total less the second issue's 8.
    EXPECT_EQ(Status(), "第2026001期：共 " + QString::number(Rows() - 8) + " 注" + both);

    dialogs_.answers = {true};
    Press(PipelineButton::Delete);
    EXPECT_EQ(Status(), "日志表中没有号码");
    EXPECT_TRUE(page().StatusLine()->isVisible());
}

TEST_F(WheelAndPrizeTest, ACheckedTicketShowsItsMatchedNumbersAndItsPrize) {
    AddDraw(2026001, {3, 8, 1, 5, 2, 6, 4}, 9);
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // C(9,7)=36 tickets for 2026001 and C(8,7)=8 for 2026002; the statistics below count only the
    // 36.
    Generate(2026002, {1, 2, 3, 4, 5, 6, 7, 8});  // never checked
    grid().setCurrentIndex(grid().Rows().index(0, 0));
    dialogs_.shown.clear();
    Press(PipelineButton::CheckDraw);
    // The statistics are the second of the two messages.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1],
              "中奖统计(共 36 注)：一等奖 1 注,二等奖 7 注,三等奖 7 注,四等奖 21 注。");

    const int prize = grid().Rows().ColumnIndex("奖级");
    ASSERT_EQ(prize, 11);
    const QColor basic(255, 150, 150);
    const QColor special(140, 190, 255);
    // Six basic numbers and the special 09: 二等奖.
    const int row = RowOf("1 2 3 4 5 6 9");
    ASSERT_GE(row, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Cell(row, 2 + i, Qt::BackgroundRole).value<QColor>(), basic) << i;
    EXPECT_EQ(Cell(row, 8, Qt::BackgroundRole).value<QColor>(), special);
    EXPECT_EQ(Cell(row, 8, Qt::ToolTipRole).toString(), "中特别号");
    EXPECT_EQ(Text(row, "奖级"), "二等奖");
    EXPECT_EQ(Cell(row, prize, Qt::ForegroundRole).value<QColor>(), QColor(192, 0, 0));
    // 07 was not drawn; five basic numbers with 07 and 09 win 四等奖.
    const int other = RowOf("1 2 3 4 5 7 9");
    EXPECT_EQ(Cell(other, 7, Qt::BackgroundRole).value<QColor>(), QColor());
    EXPECT_EQ(Text(other, "奖级"), "四等奖");
    // The other issue's tickets were not checked: plain numbers, no level.
    const int unchecked = Rows() - 1;
    ASSERT_EQ(Text(unchecked, "总期数"), "2026002");
    for (int c = 2; c < 9; ++c)
        EXPECT_EQ(Cell(unchecked, c, Qt::BackgroundRole).value<QColor>(), QColor());
    EXPECT_EQ(Text(unchecked, "奖级"), "");
}

TEST_F(WheelAndPrizeTest, StopInTheSmallerWheelKeepsTheBestSetFoundAndLeavesThePageIdle) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    FilterAndWheel(2026001, WheelOption::Bao5);
    const int before = Rows();
    ASSERT_GT(before, 10);
    dialogs_.shown.clear();

    // Pressed once the search has found a smaller set and says so on the status line.
    bool searching = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!page().TicketFrame()->title().startsWith("优化缩水进行中,保5型已减为")) return;
        searching = page().StopButton()->isVisible() && !page().PipelineButton(0)->isEnabled();
        poll.stop();
        QTest::mouseClick(page().StopButton(), Qt::LeftButton);
    });
    poll.start();
    dialogs_.promptAnswers = {"600"};
    Press(PipelineButton::SmallerWheel);

    EXPECT_TRUE(searching);
    const int after = Rows();
    EXPECT_LT(after, before);
    EXPECT_EQ(Messages().back(), "已停止：优化缩水保 5 型由 " + std::to_string(before) +
                                     " 注减为 " + std::to_string(after) + " 注。");
    EXPECT_EQ(Status(), "第2026001期：共 " + QString::number(after) + " 注");
    // Every ticket of the pick still meets a kept one in five numbers.
    std::vector<std::uint64_t> kept;
    SQLite::Statement rows(db(), "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7 FROM 日志表");
    while (rows.executeStep()) {
        // Each kept ticket becomes a bitmask with bit n set for number n.
        std::uint64_t mask = 0;
        for (int i = 0; i < 7; ++i) mask |= std::uint64_t{1} << rows.getColumn(i).getInt();
        kept.push_back(mask);
    }
    ASSERT_EQ(static_cast<int>(kept.size()), after);
    int holes = 0;
    // Every 7-of-13 pattern of t is shifted left by one, so bits 1 through 13 stand for numbers 1
    // to 13, giving all C(13,7)=1716 tickets of the pick. A hole is a ticket that shares fewer
    // than five numbers with every kept one.
    for (std::uint64_t t = 0; t < (1u << 13); ++t) {
        if (std::popcount(t) != 7) continue;
        const std::uint64_t ticket = t << 1;
        holes += std::none_of(kept.begin(), kept.end(),
                              [&](std::uint64_t k) { return std::popcount(k & ticket) >= 5; });
    }
    EXPECT_EQ(holes, 0);
    ExpectIdle();
}

TEST_F(WheelAndPrizeTest, TheNewButtonsSitBesideTheStepsTheyExtend) {
    page().resize(1200, 700);
    const auto left = [&](PipelineButton b) {
        return page().PipelineButton(static_cast<int>(b))->geometry().left();
    };
    EXPECT_LT(left(PipelineButton::FilterAndWheel), left(PipelineButton::SmallerWheel));
    EXPECT_LT(left(PipelineButton::SmallerWheel), left(PipelineButton::PickBest));
    EXPECT_LT(left(PipelineButton::CheckDraw), left(PipelineButton::CheckDrawRange));
    // The Stop button takes the place of CheckDrawRange.
    EXPECT_EQ(page().StopButton()->geometry(),
              page().PipelineButton(static_cast<int>(PipelineButton::CheckDrawRange))->geometry());
    EXPECT_GT(page().StatusLine()->geometry().top(), page().PipelineButton(0)->geometry().bottom());
}

}  // namespace
}  // namespace quorvex
