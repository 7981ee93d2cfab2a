/*
 * Checks the rules that ticket generation and the runs of three tools share. None of them may
 * start while a database write is open, and a Stop pressed during one wheel report ends only that
 * report. SetUp first generates 8 tickets for issue 2026001 so every step has data. It then clears
 * the dialogs so each test sees only its own messages.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

#include "../tickets/TicketPageDriver.h"
#include "ui/tools/BackTestSection.h"
#include "ui/tools/OddsSection.h"
#include "ui/tools/ToolsPage.h"
#include "ui/tools/WheelReportSection.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

constexpr IssueNo kIssue = 2026001;
// Every step must show this same refusal, whichever page starts it.
constexpr const char* kWaitForTheWrite = "号码运算正在写入数据,请等它完成后再操作！";

// Every long step of the window starts the same way, whichever page or tool starts it.
class LongStepsTest : public TicketPageTest {
  protected:
    ToolsPage& tools() const { return *window_->ToolsTab(); }

    void SetUp() override {
        TicketPageTest::SetUp();
        // Eight numbers give eight tickets, the row count each case expects to remain unchanged.
        Pick({3, 5, 8, 13, 21, 27, 30, 34});
        // Generate asks for an issue, and this queued answer gives it 2026001.
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        Press(PipelineButton::Generate);
        dialogs_.shown.clear();
    }
    void Open(QWidget* section) const {
        QTest::mouseClick(window_->PageOption(kToolsPage), Qt::LeftButton);
        tools().Sections()->setCurrentWidget(section);
    }
};

TEST_F(LongStepsTest, NoStepStartsWhileAnotherHoldsAWrite) {
    const struct {
        const char* step;
        std::function<void()> start;
    } cases[] = {
        {"初始化", [&] { Press(PipelineButton::Generate); }},
        {"覆盖报告",
         [&] {
             Open(tools().WheelReport());
             QTest::mouseClick(tools().WheelReport()->RunButton(), Qt::LeftButton);
         }},
        {"中奖机会",
         [&] {
             Open(tools().Odds());
             QTest::mouseClick(tools().Odds()->RunButton(), Qt::LeftButton);
         }},
        {"条件回测",
         [&] {
             Open(tools().BackTest());
             QTest::mouseClick(tools().BackTest()->RunButton(), Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        dialogs_.shown.clear();
        // Refilled on each pass, because a step that got as far as prompting would use the answer
        // up.
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        // As the number analysis holds its savepoint while it yields to the window.
        db().exec("SAVEPOINT analysis");
        c.start();
        // Released right after the start attempt, so the next pass and ExpectIdle find no open
        // write.
        db().exec("RELEASE analysis");
        EXPECT_EQ(Messages(), std::vector<std::string>{kWaitForTheWrite});
        EXPECT_EQ(Rows(), 8);
        ExpectIdle();
    }
}

// The Stop pressed for one report belongs to it: the next report runs to its end.
TEST_F(LongStepsTest, TheStopEndsWithItsStep) {
    WheelReportSection& report = *tools().WheelReport();
    Open(&report);
    // Polls every millisecond until the report is running, then presses Stop. The lambda holds
    // itself by reference so it can reschedule itself, and each timer uses the Stop button as its
    // context object.
    std::function<void()> pressStop = [&] {
        if (!window_->PipelineBusy()) {
            QTimer::singleShot(1, report.StopButton(), pressStop);
            return;
        }
        QTest::mouseClick(report.StopButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, report.StopButton(), pressStop);
    // The click returns only once the report has ended; the queued timers run during it.
    QTest::mouseClick(report.RunButton(), Qt::LeftButton);
    EXPECT_EQ(report.Summary()->text(), "已停止,没有生成覆盖报告。");
    // The stopped report clears the stop request as it ends, which is why the second run
    // completes.
    EXPECT_FALSE(window_->StopRequested());

    QTest::mouseClick(report.RunButton(), Qt::LeftButton);
    EXPECT_TRUE(report.Summary()->text().startsWith(QStringLiteral("第2026001期 8 注号码")));
    EXPECT_TRUE(dialogs_.shown.empty());
    ExpectIdle();
}

}  // namespace
}  // namespace quorvex
