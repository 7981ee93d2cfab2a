#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PipelineFixture.h"
#include "filters/FilterRun.h"
#include "pipeline/CheckDraw.h"
#include "pipeline/GenerateTickets.h"
#include "pipeline/PickBest.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/QuietDriverView.h"
#include "pipeline/wheel/WheelReduce.h"
#include "store/DeliveredSchema.h"

#include <sqlite3.h>

#include <cstring>
#include "support/TempFolder.h"

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr IssueNo kIssue = 2006042;

// Everything a step can change, as one comparable text.
std::string Snapshot(const fs::path& file) {
    // Read-write: opening rolls back what a killed process left half done.
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    std::string text = db.execAndGet("PRAGMA integrity_check").getString();
    SQLite::Statement tickets(
        db,
        "SELECT COUNT(*), TOTAL(ID*7 + 序号*11 + 总期数 + 号码1 + 号码7*3 + IFNULL(过滤标记,9)*13 "
        "+ "
        "IFNULL(缩水标记,9)*17 + IFNULL(精选标记,9)*19 + IFNULL(基本号中,9)*23 + "
        "IFNULL(特别号中,9)*29) FROM 日志表");
    tickets.executeStep();
    text += " " + tickets.getColumn(0).getString() + " " + tickets.getColumn(1).getString();
    SQLite::Statement history(db, "SELECT COUNT(*), TOTAL(总期数 + 号码1 + 和值) FROM 历史记录");
    history.executeStep();
    return text + " " + history.getColumn(0).getString() + " " + history.getColumn(1).getString();
}

// Runs a step over its own connection, as the program would.
void RunStep(const fs::path& file, const std::function<void(PipelineContext&)>& step) {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    FakeDialogs dialogs;
    dialogs.answers = {true, true};
    NoYield yield;
    RecordingView view;
    PipelineContext context{db, recentDraws, caiPiao, dialogs, yield, view};
    step(context);
}

// The filter run of "过滤缩水" with every condition ticked, without its wheel.
void FilterWithEveryPass(PipelineContext& context) {
    FilterRun run(context.db, context.recentDraws, context.caiPiao, context.dialogs, context.yield,
                  kIssue);
    for (int n = 1; n <= kConditionCount; ++n)
        if (run.RunFilterPass(n) < 1) break;
    run.Finish(true);
}

// Presses a button of the ticket page, answering its prompt, over the step's connection.
std::function<void(PipelineContext&)> Press(PipelineButton button, std::string answer) {
    return [button, answer](PipelineContext& context) {
        auto& dialogs = static_cast<FakeDialogs&>(context.dialogs);
        dialogs.promptAnswers = {answer};
        QuietDriverView page(kIssue);
        PickPanel pick;
        FilterSettings filters;
        filters.wheel = WheelOption::Bao5;
        NumberZones zones;
        LoadNumberZones(context.db, zones);
        PipelineDriver driver(context.db, context.recentDraws, context.caiPiao, context.dialogs,
                              context.yield, page, {pick, filters, zones});
        driver.RunPipelineButton(button);
    };
}

// Ends the process the moment the connection starts a statement that begins with prefix, as
// a crash at exactly that statement would.
void CrashAt(SQLite::Database& db, const char* prefix) {
    sqlite3_trace_v2(
        db.getHandle(), SQLITE_TRACE_STMT,
        [](unsigned, void* wanted, void*, void* sql) {
            const char* text = static_cast<const char*>(sql);
            const char* start = static_cast<const char*>(wanted);
            if (std::strncmp(text, start, std::strlen(start)) == 0) _exit(9);
            return 0;
        },
        const_cast<char*>(prefix));
}

void Restore(const fs::path& original, const fs::path& work) {
    fs::remove(fs::path(work.string() + "-journal"));
    fs::copy_file(original, work, fs::copy_options::overwrite_existing);
}

class KillMidStepTest : public ::testing::Test {
  protected:
    TempFolder folder;
    fs::path original = folder / "original.db";
    fs::path work = folder / "work.db";

    void SetUp() override {
        CreateDeliveredDatabase(original);
        SQLite::Database db(original, SQLite::OPEN_READWRITE);
        db.exec(
            "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号,和值,"
            "已完成) VALUES (2006040,1,5,9,13,17,21,25,30,91,'Y'), "
            "(2006041,2,6,10,14,18,22,26,31,98,'Y'), (2006042,3,7,11,15,19,23,27,32,105,'Y')");
        db.exec("UPDATE 参数表 SET 值=1");
        db.exec("UPDATE 参数表 SET 值=0 WHERE 参数 BETWEEN 1000 AND 1099");
    }

    void Prepare(const std::function<void(PipelineContext&)>& setUp) { RunStep(original, setUp); }

    // The state a step leaves on a fresh copy of the prepared file.
    std::string StateAfter(const std::function<void(PipelineContext&)>& step) {
        Restore(original, work);
        RunStep(work, step);
        return Snapshot(work);
    }

    // Kills a child running the step at moments spread over the step's own duration; the
    // database must then hold the state before the step or the state after it (or one of
    // the states between that the step may stop at).
    void ExpectAllOrNothing(const std::function<void(PipelineContext&)>& step,
                            const std::vector<std::string>& between = {}) {
        Restore(original, work);
        const std::string before = Snapshot(work);
        const Clock::time_point start = Clock::now();
        RunStep(work, step);
        const auto duration = Clock::now() - start;
        const std::string after = Snapshot(work);
        ASSERT_NE(before, after);

        int sawBefore = 0;
        int sawAfter = 0;
        constexpr int kKills = 10;
        for (int kill = 0; kill < kKills; ++kill) {
            Restore(original, work);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                RunStep(work, step);
                _exit(0);
            }
            std::this_thread::sleep_for(duration * 2 * kill / kKills);
            ::kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            const std::string state = Snapshot(work);
            const bool whole = state == before || state == after ||
                               std::find(between.begin(), between.end(), state) != between.end();
            EXPECT_TRUE(whole) << "kill " << kill << ": " << state;
            sawBefore += state == before;
            sawAfter += state == after;
        }
        EXPECT_GT(sawBefore, 0);
        std::cout << "[ kills    ] " << sawBefore << " before, " << sawAfter << " after, "
                  << kKills - sawBefore - sawAfter << " other\n";
    }
};

PickPanel PickOf(int count) {
    PickPanel pick;
    for (int n = 1; n <= count; ++n) pick.SetState(n, PickState::Picked);
    return pick;
}

TEST_F(KillMidStepTest, Generation) {
    Prepare([](PipelineContext& context) { GenerateTickets(context, kIssue, PickOf(9)); });
    ExpectAllOrNothing(
        [](PipelineContext& context) { GenerateTickets(context, kIssue, PickOf(18)); });
}

TEST_F(KillMidStepTest, FilterRunWheelPickBestAndCheck) {
    Prepare([](PipelineContext& context) { GenerateTickets(context, kIssue, PickOf(18)); });
    ExpectAllOrNothing([](PipelineContext& context) {
        FilterRun run(context.db, context.recentDraws, context.caiPiao, context.dialogs,
                      context.yield, kIssue);
        for (int n : {1, 3, 5, 9}) run.RunFilterPass(n);
        run.Finish(true);
    });
    ExpectAllOrNothing([](PipelineContext& context) { WheelReduce(context, 5, kIssue); });
    ExpectAllOrNothing([](PipelineContext& context) { PickBest(context, 100, kIssue); });
    ExpectAllOrNothing([](PipelineContext& context) { CheckDraw(context, kIssue); });
}

// The buttons whose marks and deletions were once two commits: a kill between them left the
// dropped tickets in the table with their marks and repeated 序号.
TEST_F(KillMidStepTest, FilterAndWheelAndPickBestThroughTheirButtons) {
    Prepare([](PipelineContext& context) { GenerateTickets(context, kIssue, PickOf(18)); });
    // Filtered but not yet wheeled is a whole state of its own.
    const std::string filtered = StateAfter(FilterWithEveryPass);
    ExpectAllOrNothing(Press(PipelineButton::FilterAndWheel, std::to_string(kIssue)), {filtered});
    ExpectAllOrNothing(Press(PipelineButton::PickBest, "100"));
}

TEST_F(KillMidStepTest, ACrashAtTheDeletionOfDroppedTicketsLeavesAWholeState) {
    Prepare([](PipelineContext& context) { GenerateTickets(context, kIssue, PickOf(18)); });
    const std::string filtered = StateAfter(FilterWithEveryPass);
    Restore(original, work);
    const std::string before = Snapshot(work);
    struct Case {
        PipelineButton button;
        const char* answer;
        const char* crashAt;
        std::string expected;
    };
    for (const Case& c :
         {Case{PipelineButton::FilterAndWheel, "2006042", "DELETE FROM 日志表 WHERE (缩水标记<0",
               filtered},
          Case{PipelineButton::PickBest, "100", "DELETE FROM 日志表 WHERE (精选标记<0", before}}) {
        SCOPED_TRACE(c.crashAt);
        Restore(original, work);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunStep(work, [&](PipelineContext& context) {
                CrashAt(context.db, c.crashAt);
                Press(c.button, c.answer)(context);
            });
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 9);  // it did reach the deletion
        EXPECT_EQ(Snapshot(work), c.expected);
    }
}

}  // namespace
}  // namespace quorvex::testing
