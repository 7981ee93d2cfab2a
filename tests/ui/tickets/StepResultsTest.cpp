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

// What the player reads after a step, against the table, the prize table and the issue the
// player works on.
class StepResultsTest : public TicketPageTest {
  protected:
    // The step's own messages are not what the test reads.
    void Generate(IssueNo issue, const std::vector<int>& numbers) {
        TicketPageTest::Generate(issue, numbers);
        dialogs_.shown.clear();
    }
    void ShowPage(int page) { QTest::mouseClick(window_->PageOption(page), Qt::LeftButton); }
    // The issue the next step offers: 过滤缩水's prompt, cancelled.
    std::string OfferedIssue() {
        dialogs_.promptAnswers = {std::nullopt};
        Press(PipelineButton::FilterAndWheel);
        return dialogs_.offered.back();
    }
    // Every cell of every row, to tell a table left as it was.
    std::string Table() {
        return db()
            .execAndGet(
                "SELECT IFNULL(group_concat(r,';'),'') FROM (SELECT quote(ID)||"
                "quote(序号)||quote(号码1)||quote(号码7)||quote(过滤标记)||"
                "quote(精选标记) AS r FROM 日志表 ORDER BY ID)")
            .getString();
    }
};

TEST_F(StepResultsTest, TheIssueWorkedOnStaysCurrentAcrossPageSwitchesAndSteps) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    Generate(2026002, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_EQ(Rows(), 72);
    grid().setCurrentIndex(grid().Rows().index(40, 0));  // the player clicks a 2026002 ticket

    dialogs_.promptAnswers = {"5"};
    Press(PipelineButton::PickBest);
    ASSERT_EQ(Messages().back(), "一共为您精心挑选了 5 注号码！");
    EXPECT_EQ(db().execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 总期数=2026002").getInt(), 5);
    EXPECT_EQ(grid().ShownIssue(), 2026002);
    EXPECT_EQ(OfferedIssue(), "2026002");

    // A new issue's tickets are what the player works on next, here and on the other pages.
    Generate(2026003, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(grid().ShownIssue(), 2026003);
    ShowPage(kHistoryPage);
    ShowPage(kConditionPage);
    ShowPage(kTicketPage);
    EXPECT_EQ(grid().ShownIssue(), 2026003);
    EXPECT_EQ(OfferedIssue(), "2026003");
    ExpectIdle();
}

TEST_F(StepResultsTest, TheCheckNamesTheSpecialNumberAndTheLevelTheTallyCounts) {
    AddDraw(2026001, {1, 2, 3, 4, 5, 6, 7}, 8);
    struct Case {
        std::vector<int> ticket;
        const char* best;
        const char* level;
    };
    for (const Case& c :
         {Case{{1, 2, 3, 4, 5, 6, 8},
               "开奖核对完成！恭喜您！！！最好成绩为：中6个号码+特别号！二等奖！！！",
               "二等奖"},
          Case{{1, 2, 3, 4, 5, 8, 9},
               "开奖核对完成！恭喜您！！最好成绩为：中5个号码+特别号！四等奖！！",
               "四等奖"},
          Case{{1, 2, 3, 4, 5, 6, 7},
               "开奖核对完成！恭喜您！！！最好成绩为：中7个号码！一等奖！！！",
               "一等奖"}}) {
        SCOPED_TRACE(c.best);
        dialogs_.answers = {true};
        Press(PipelineButton::Delete);
        Generate(2026001, c.ticket);

        Press(PipelineButton::CheckDraw);

        EXPECT_EQ(Messages(), (std::vector<std::string>{c.best, std::string("中奖统计(共 1 注)：") +
                                                                    c.level + " 1 注。"}));
        EXPECT_EQ(Text(0, "奖级"), QString::fromUtf8(c.level));
        dialogs_.shown.clear();
    }
}

TEST_F(StepResultsTest, AStoppedPickOfTheBestLeavesTheTableAsItWasAndSaysSo) {
    Generate(2026001,
             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    const std::string before = Table();
    const int tickets = Rows();
    bool pressed = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (page().TicketFrame()->title() != "正在为您挑选号码。。。。。。") return;
        poll.stop();
        pressed = true;
        QTest::mouseClick(page().StopButton(), Qt::LeftButton);
    });
    poll.start();
    dialogs_.promptAnswers = {"1000"};

    Press(PipelineButton::PickBest);

    ASSERT_TRUE(pressed);
    // The click lands while the tickets are read or while they are scored; either way nothing
    // is written, and the message names the step or the scoring it cut short.
    const std::string left = ",未删除任何号码,该期余 " + std::to_string(tickets) + " 注！";
    const std::string said = Messages().back();
    EXPECT_TRUE(said == "已停止：精选号码未完成" + left || said == "已停止：评分未完成" + left)
        << said;
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(Rows(), tickets);
    ExpectIdle();
}

TEST_F(StepResultsTest, DamagedRowsAreAskedAboutOnceWhileTheStepShowsItsOwnCaption) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    db().exec(
        "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记) "
        "VALUES (101,1,2026001,7,6,5,4,3,2,1,0)");
    const std::string before = Table();
    std::vector<QString> captions;
    dialogs_.onShow = [&](const std::string&) {
        captions.push_back(page().TicketFrame()->title());
    };
    dialogs_.promptAnswers = {"2026001"};
    dialogs_.answers = {false};

    Press(PipelineButton::FilterAndWheel);

    const std::string question =
        "第2026001期有 1 注号码已损坏(不是1到35之间从小到大的七个号码,或过滤标记为空),"
        "不能当作号码处理。\r\n要删除这些损坏的号码后继续吗？按'否'不做任何改动。";
    EXPECT_EQ(Messages().size(), 2u);  // the issue's prompt and the question
    EXPECT_EQ(Messages().back(), question);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "过滤缩水进行中。。。。。。");
    EXPECT_EQ(Table(), before);
    ExpectIdle();
}

TEST_F(StepResultsTest, TheSmallerWheelRefusesAnIssueItCannotOptimiseBeforeAskingForTime) {
    Generate(2026001, {1, 2, 3, 4, 5, 6, 7, 8, 9});  // generated, never wheeled
    dialogs_.offered.clear();

    Press(PipelineButton::SmallerWheel);

    EXPECT_TRUE(dialogs_.offered.empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].starts_with("第2026001期的号码不是一次完整的保四型、保五型或保六型"))
        << Messages()[0];
    ExpectIdle();
}

}  // namespace
}  // namespace quorvex
