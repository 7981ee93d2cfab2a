#include <gtest/gtest.h>

#include <QLabel>
#include <QtTest/QTest>

#include "TicketPageDriver.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

class TicketOddsLineTest : public TicketPageTest {
  protected:
    QString Status() const { return page().StatusLine()->text(); }
    bool WaitForChance() const {
        return QTest::qWaitFor([&] { return Status().contains("至少中一个奖的机会"); }, 20000);
    }
};

// Eight numbers give eight tickets of 2 元; no prize amount is set, so the return is unknown.
TEST_F(TicketOddsLineTest, AfterAStepTheStatusLineTellsTheCostTheReturnAndTheChanceOfAnyPrize) {
    Pick({1, 2, 3, 4, 5, 6, 7, 8});
    dialogs_.promptAnswers = {"2026001"};
    Press(PipelineButton::Generate);
    ASSERT_TRUE(WaitForChance()) << Status().toStdString();
    EXPECT_EQ(Status(),
              "第2026001期：共 8 注  花费 16 元,平均回报未知(有奖级的奖金未设),"
              "至少中一个奖的机会约 1/30");

    dialogs_.answers = {true};
    Press(PipelineButton::Delete);
    EXPECT_EQ(Status(), "日志表中没有号码");
}

}  // namespace
}  // namespace quorvex
