/*
 * Checks how a LongStep, given the same Interrupt twice, ties Ctrl+C to the step. The SIGINT
 * handler is installed only while a started step lives and goes back to the default when the step
 * ends. A step refused because a write is already open shows a message and leaves SIGINT alone.
 * SigintHandler reads the current handler without changing it.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "cli/Interrupt.h"
#include "store/LongStep.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

namespace quorvex::cli {
namespace {

using quorvex::testing::FakeDialogs;
using quorvex::testing::TestDatabase;

// What SIGINT does now.
void (*SigintHandler())(int) {
    // A null new action makes sigaction only report the action in force.
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    return current.sa_handler;
}

// Ctrl+C is the Stop of the command's step while the step runs, and only then.
class CliStepTest : public ::testing::Test {
  protected:
    TestDatabase database_;
    Interrupt interrupt_;
    FakeDialogs dialogs_;
};

TEST_F(CliStepTest, AStepStartedWhileAWriteIsOpenIsRefusedAndLeavesCtrlCAlone) {
    // An open savepoint is a write in progress on the same connection, and LongStep refuses to
    // start while one is open.
    database_.db().exec("SAVEPOINT analysis");
    {
        const LongStep step(database_.db(), interrupt_, interrupt_, dialogs_);
        EXPECT_FALSE(step.Started());
        EXPECT_EQ(SigintHandler(), SIG_DFL);
    }
    // Released only after the step is gone, so the database ends with no savepoint open.
    database_.db().exec("RELEASE analysis");
    EXPECT_EQ(dialogs_.Texts(),
              std::vector<std::string>{"号码运算正在写入数据,请等它完成后再操作！"});
}

TEST_F(CliStepTest, CtrlCStopsTheRunningStepAndNoOther) {
    {
        const LongStep step(database_.db(), interrupt_, interrupt_, dialogs_);
        ASSERT_TRUE(step.Started());
        EXPECT_NE(SigintHandler(), SIG_DFL);
        // Pump reports false until SIGINT arrives, then true, with FromSignal set.
        EXPECT_FALSE(interrupt_.Pump());
        raise(SIGINT);
        EXPECT_TRUE(step.StopRequested());
        EXPECT_TRUE(interrupt_.Pump());
        EXPECT_TRUE(interrupt_.FromSignal());
    }
    // With the step destroyed, the default handler is back and the request is cleared, so the next
    // step starts without a stop pending.
    EXPECT_EQ(SigintHandler(), SIG_DFL);
    EXPECT_FALSE(interrupt_.Requested());
    const LongStep next(database_.db(), interrupt_, interrupt_, dialogs_);
    EXPECT_FALSE(next.StopRequested());
    EXPECT_FALSE(interrupt_.Pump());
    EXPECT_FALSE(interrupt_.FromSignal());
    // A stop from Ctrl+C shows no dialog.
    EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
}  // namespace quorvex::cli
