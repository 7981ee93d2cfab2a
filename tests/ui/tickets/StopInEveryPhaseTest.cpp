#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>

#include "TicketPageDriver.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

// Presses the page's Stop the first time the window is served while the status line shows
// the phase, as a player watching the caption would.
class StopWhenShown {
  public:
    StopWhenShown(TicketPage& page, QString phase) : page_(page), phase_(std::move(phase)) {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (pressed_ || page_.TicketFrame()->title() != phase_) return;
            pressed_ = true;
            QTest::mouseClick(page_.StopButton(), Qt::LeftButton);
        });
        poll_.start();
    }
    bool Pressed() const { return pressed_; }

  private:
    TicketPage& page_;
    QString phase_;
    QTimer poll_;
    bool pressed_ = false;
};

class StopInEveryPhaseTest : public TicketPageTest {
  protected:
    std::int32_t IssueCount() {
        return db().execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 总期数=2026001").getInt();
    }
    void Generate() {
        db().exec("DELETE FROM 日志表");
        Pick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
        dialogs_.promptAnswers = {"2026001"};
        Press(PipelineButton::Generate);
        dialogs_.shown.clear();
    }
};

TEST_F(StopInEveryPhaseTest, AStopInTheFilterRunNeverReachesTheWheelAndTellsTheTruth) {
    struct Case {
        const char* phase;
        const char* said;  // how the closing message begins
    };
    // A pass over this pick is over before the window's next turn; the driver's tests press
    // Stop inside a pass. A stop while the results are written undoes them.
    for (const Case& c :
         {Case{"过滤缩水进行中。。。。。。", "已停止：过滤缩水未完成"},
          Case{"正在写入过滤结果。。。。。。", "已停止：过滤缩水未完成,未删除任何号码"}}) {
        SCOPED_TRACE(c.phase);
        Generate();
        for (int n = 1; n <= kConditionCount; ++n) window_->Filters().SetTicked(n, n == 1);
        dialogs_.promptAnswers = {"2026001"};
        StopWhenShown stop(page(), QString::fromUtf8(c.phase));

        Press(PipelineButton::FilterAndWheel);

        ASSERT_TRUE(stop.Pressed());
        const std::vector<std::string> texts = Messages();
        const std::string said = texts.back();
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        EXPECT_NE(said.find("该期余 " + std::to_string(IssueCount()) + " 注"), std::string::npos)
            << said;
        EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("缩水完成") != std::string::npos ||
                   t.find("下一步保") != std::string::npos;
        }));
        EXPECT_EQ(Rows(), IssueCount());
        ExpectIdle();
    }
}

TEST_F(StopInEveryPhaseTest, AStopWhileTheWheelReadsItsTicketsLeavesThemAllAsTheyWere) {
    Generate();
    for (int n = 1; n <= kConditionCount; ++n) window_->Filters().SetTicked(n, false);
    window_->Filters().wheel = WheelOption::Bao4;
    dialogs_.promptAnswers = {"2026001"};
    StopWhenShown stop(page(), QStringLiteral("正在进行缩水处理,这将花费较长的时间(具体跟机器速度、"
                                              "号码多少有关),请耐心等待。。。"));

    Press(PipelineButton::FilterAndWheel);

    ASSERT_TRUE(stop.Pressed());
    const std::string said = Messages().back();
    EXPECT_EQ(said, "已停止：全部条件过滤完成,缩水未进行,该期余 170544 注！");
    EXPECT_EQ(IssueCount(), 170544);  // C(22,7): every ticket generated
    EXPECT_EQ(db().execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 缩水标记 IS NOT NULL").getInt(),
              0);
    ExpectIdle();
}

}  // namespace
}  // namespace quorvex
