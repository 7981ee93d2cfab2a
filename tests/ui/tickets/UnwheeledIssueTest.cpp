#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include <algorithm>

#include "TicketPageDriver.h"
#include "pipeline/WheelMarks.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

// A "过滤缩水" whose filter was committed and whose wheel never was (a stop, a failure or the
// program ended between the two), as the status line and the next start tell it.
class UnwheeledIssueTest : public TicketPageTest {
  protected:
    // The issue and its tickets, before the odds that follow them.
    QString Status() const {
        return page().StatusLine()->text().section(QStringLiteral("  "), 0, 0);
    }
    bool Told(const std::string& text) const {
        const std::vector<std::string> shown = Messages();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
};

TEST_F(UnwheeledIssueTest, TheStatusLineAndTheNextStartTellOfAFilterWhoseWheelNeverCame) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8});
    Generate(2026002, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // What the filter's commit leaves of 2026001 when its wheel is not committed.
    db().exec("UPDATE 日志表 SET 过滤标记=1 WHERE 总期数=2026001");
    const QString both = "(日志表共 2 期 44 注)";
    const QString unwheeled = "【已过滤,未缩水,请再按“过滤缩水”】";
    struct Case {
        WheelOption wheel;
        int row;  // the current row: the first issue's or the second's
        QString status;
    };
    const std::vector<Case> cases = {
        {WheelOption::Bao6, 0, "第2026001期：共 8 注" + unwheeled + both},
        {WheelOption::Bao4, 0, "第2026001期：共 8 注" + unwheeled + both},
        {WheelOption::Bao6, 8, "第2026002期：共 36 注" + both},
        // 保七型 keeps every filtered ticket: nothing is missing.
        {WheelOption::Bao7, 0, "第2026001期：共 8 注" + both},
    };
    for (const Case& c : cases) {
        window_->Filters().wheel = c.wheel;
        page().RefreshTicketGrid(false);
        grid().setCurrentIndex(grid().Rows().index(c.row, 0));
        EXPECT_EQ(Status(), c.status);
    }

    // The next start says it once the window shows.
    window_->Filters().wheel = WheelOption::Bao6;
    const std::string notice = FilteredNotWheeledNotice({2026001});
    EXPECT_FALSE(Told(notice));
    window_.reset();
    window_ = StartQuorvex(temp_ / "data", dialogs_, shell_);
    ASSERT_NE(window_, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(Told(notice));

    // A whole "过滤缩水" wheels the issue: the word goes.
    QTest::mouseClick(window_->PageOption(kTicketPage), Qt::LeftButton);
    for (int n = 1; n <= kConditionCount; ++n) window_->Filters().SetTicked(n, false);
    window_->Filters().wheel = WheelOption::Bao6;
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::FilterAndWheel);
    grid().setCurrentIndex(grid().Rows().index(0, 0));
    EXPECT_FALSE(Status().contains("未缩水")) << Status().toStdString();
    dialogs_.shown.clear();
    window_.reset();
    window_ = StartQuorvex(temp_ / "data", dialogs_, shell_);
    QApplication::processEvents();
    EXPECT_FALSE(Told(notice));
}

}  // namespace
}  // namespace quorvex
