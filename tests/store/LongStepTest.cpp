/*
 * Checks LongStep, which guards a long database operation. It refuses to start while a transaction
 * is open on the connection, and shows a notice instead. A started step calls BeginStep and
 * EndStep on its host and routes SQLite's progress calls to PumpWithinStatement while it lives.
 * Attempt turns a thrown exception into an error dialog. RecordingHost serves as both StepHost and
 * Yield: it logs begin/end and can press the step's Stop from inside a running statement.
 * FakeDialogs collects what was shown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/LongStep.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::FakeDialogs;
using testing::TestDatabase;

// A long statement: the engine calls the pump many times within it.
constexpr const char* kLongStatement =
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<200000) "
    "SELECT COUNT(*) FROM n";

// The front end as the runner meets it: what it was told, and its Stop, pressed on demand.
class RecordingHost final : public StepHost, public Yield {
  public:
    std::vector<std::string> calls;
    // Set by BeginStep and cleared by EndStep, so Pump reports false between steps.
    StepStop* running = nullptr;
    bool pressStop = false;
    int pumpsWithinStatement = 0;

    void BeginStep(StepStop& stop) override {
        calls.push_back("begin");
        running = &stop;
    }
    void EndStep() override {
        calls.push_back("end");
        running = nullptr;
    }
    bool Pump() override { return running && running->Requested(); }
    bool PumpWithinStatement() override {
        ++pumpsWithinStatement;
        // Requesting the stop here mimics a press of Stop while SQLite is still busy in the
        // statement.
        if (pressStop && running) running->Request();
        return Pump();
    }
};

class LongStepTest : public ::testing::Test {
  protected:
    TestDatabase database_;
    RecordingHost host_;
    FakeDialogs dialogs_;

    SQLite::Database& db() { return database_.db(); }
};

TEST_F(LongStepTest, NoStepStartsWhileAWriteIsOpenOnTheConnection) {
    const struct {
        const char* opens;
        LongStepTexts texts;
        const char* told;
    } cases[] = {
        {"BEGIN", {}, "号码运算正在写入数据,请等它完成后再操作！"},
        {"SAVEPOINT analysis",
         {kWriteInProgressMessage},
         "号码运算正在写入数据,请等它完成后再保存！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        dialogs_.shown.clear();
        // An open BEGIN and an open SAVEPOINT must both keep the step from starting.
        db().exec(c.opens);
        {
            const LongStep step(db(), host_, host_, dialogs_, c.texts);
            EXPECT_FALSE(step.Started());
        }
        // ROLLBACK closes either kind of transaction, so the next case starts on an idle
        // connection.
        db().exec("ROLLBACK");
        EXPECT_TRUE(host_.calls.empty());  // never busy, no Stop routed
        EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{c.told});
        // A refused start is an Information notice, not an error.
        EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Information);
    }
}

// The Stop pressed inside one step's statement is that step's: the next starts without it.
TEST_F(LongStepTest, TheStopEndsWithItsStep) {
    {
        LongStep step(db(), host_, host_, dialogs_);
        ASSERT_TRUE(step.Started());
        host_.pressStop = true;
        db().execAndGet(kLongStatement);
        EXPECT_GT(host_.pumpsWithinStatement, 0);
        EXPECT_TRUE(step.StopRequested());
        // Pump still sees the request, because running points at this step's stop until EndStep.
        EXPECT_TRUE(host_.Pump());
    }
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"begin", "end"}));
    // After EndStep running is null, so the pressed Stop no longer reaches Pump.
    EXPECT_FALSE(host_.Pump());
    host_.pressStop = false;
    // The new step gets a fresh stop, so the earlier press does not carry over.
    const LongStep next(db(), host_, host_, dialogs_);
    EXPECT_FALSE(next.StopRequested());
    EXPECT_FALSE(host_.Pump());
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(LongStepTest, StatementsServeTheFrontEndOnlyWhileTheStepLives) {
    {
        const LongStep step(db(), host_, host_, dialogs_);
        db().execAndGet(kLongStatement);
    }
    const int served = host_.pumpsWithinStatement;
    EXPECT_GT(served, 0);
    db().execAndGet(kLongStatement);
    // Once the step is destroyed, statements no longer call the host, so the count stays where it
    // was.
    EXPECT_EQ(host_.pumpsWithinStatement, served);
}

// A pump of the step's own work (StoreDraws keeps one) hands the statements back to the
// step's when it ends.
TEST_F(LongStepTest, AnInnerPumpHandsTheStatementsBack) {
    const LongStep step(db(), host_, host_, dialogs_);
    NoYield quiet;
    { const StatementPump inner(db(), quiet); }
    db().execAndGet(kLongStatement);
    EXPECT_GT(host_.pumpsWithinStatement, 0);
}

TEST_F(LongStepTest, AnExceptionBecomesTheStepsFailureMessage) {
    const struct {
        LongStepTexts texts;
        const char* told;
    } cases[] = {
        {{kStepWaitsForWriteMessage, "数据库操作失败,本次操作未能完成！"},
         "数据库操作失败,本次操作未能完成！"},
        {{kStepWaitsForWriteMessage, "导出历史数据失败：", true}, "导出历史数据失败：disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        dialogs_.shown.clear();
        // The third field set to true makes the message end with the exception's what(), as in
        // "导出历史数据失败：disk full".
        LongStep step(db(), host_, host_, dialogs_, c.texts);
        EXPECT_FALSE(step.Attempt([] { throw std::runtime_error("disk full"); }));
        // A failed Attempt leaves the step usable, and a body that does not throw shows nothing.
        EXPECT_TRUE(step.Attempt([] {}));
        EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{c.told});
        EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
    }
}

}  // namespace
}  // namespace quorvex
