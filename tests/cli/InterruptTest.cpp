/*
 * Checks that quorvex-cli stops cleanly when signalled partway through a run. update and import
 * start as background processes through RunningCli and are signalled while waiting on a server or
 * while writing, and the history must stay as it was. SetUp stores one draw and adds a trigger
 * that slows every insert into 历史记录, so the storing is still under way when WaitForTheJournal sees
 * SQLite's rollback journal appear. Draws writes the same kDraws draws as update text or as CSV.
 * ScopedTmpDir points TMPDIR at an empty folder, so the test can check that a killed import leaves
 * no files there.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CliFixture.h"
#include "SilentServer.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace quorvex::testing {
namespace {

namespace fs = std::filesystem;

// The program's temporary folder, private to the test while it lives.
class ScopedTmpDir {
  public:
    // Saves the current TMPDIR, creates the folder and points TMPDIR at it; child processes
    // started afterwards inherit the value.
    explicit ScopedTmpDir(const fs::path& folder) {
        if (const char* old = ::getenv("TMPDIR")) previous_ = old;
        fs::create_directories(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    // Puts the saved value back, or removes TMPDIR when nothing was saved.
    ~ScopedTmpDir() {
        if (previous_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", previous_.c_str(), 1);
    }
    // Copying is disabled, because two copies would each restore the variable.
    ScopedTmpDir(const ScopedTmpDir&) = delete;
    ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;

  private:
    std::string previous_;
};

class InterruptTest : public CliTest {
  protected:
    void SetUp() override {
        StoreDraw(2000001, {1, 2, 3, 4, 5, 6, 7, 8});
        // Each stored draw takes a while, so the storing is still under way when the test
        // sees its journal.
        const auto db = OpenDatabase();
        db->exec("CREATE TABLE slow (x INTEGER)");
        // Fills slow with 1..200000 through a recursive CTE.
        db->exec(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 200000) "
            "INSERT INTO slow SELECT x FROM n");
        // Every inserted draw scans all 200000 rows, so storing 300 draws lasts long enough to be
        // interrupted.
        db->exec(
            "CREATE TRIGGER slowly AFTER INSERT ON 历史记录 "
            "BEGIN SELECT count(*) FROM slow WHERE x % 7 = 3; END");
    }

    // An update text and a CSV file with kDraws draws after the stored one.
    static constexpr int kDraws = 300;
    std::string Draws(bool csv) const {
        std::string text = csv ? "期号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号\n" : "";
        for (int i = 1; i <= kDraws; ++i) {
            const std::string issue = std::to_string(2000001 + i);
            // first runs from 1 to 27 and each draw takes first..first+7, so the highest number is
            // 34. For example, i = 1 gives issue 2000002 with the numbers 2..9.
            const int first = 1 + i % 27;
            std::string numbers;
            for (int k = 0; k < 8; ++k)
                numbers += (k == 0 ? ""
                            : csv  ? ","
                                   : (k == 7 ? " + " : " ")) +
                           TwoDigits(first + k);
            text += csv ? issue + "," + numbers + "\n" : "第" + issue + "期 " + numbers + "\n";
        }
        return text;
    }

    // Waits until the program has begun to write the database.
    bool WaitForTheJournal() const {
        fs::path journal = paths().database;
        journal += "-journal";
        // 6000 polls of 5 ms give up to 30 seconds of waiting.
        for (int i = 0; i < 6000; ++i) {
            if (fs::exists(journal)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    int Stored() const { return Count("SELECT COUNT(*) FROM 历史记录"); }
};

TEST_F(InterruptTest, CtrlCWhileTheUpdateWaitsForTheServerEndsItWithNothingChanged) {
    SilentServer server;
    RunningCli update({"--data-dir", folder().string(), "update", server.Url()});
    // Returns once the program has connected; the server never replies, so the update is left
    // waiting.
    server.Accept();

    update.Signal(SIGINT);
    const CliResult stopped = update.Finish();

    // The status is 130 = 128 + 2, the number of SIGINT.
    EXPECT_EQ(stopped.status, 130);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "quorvex-cli: 已停止：自动更新未完成,历史记录未作更改！\n");
    EXPECT_EQ(Stored(), 1);
}

TEST_F(InterruptTest, CtrlCWhileTheDrawsAreStoredUndoesThemAndSaysSo) {
    const fs::path text = folder() / "draws.txt";
    const fs::path csv = folder() / "draws.csv";
    WriteBytes(text, Draws(false));
    WriteBytes(csv, Draws(true));
    const std::pair<std::vector<std::string>, std::string> steps[] = {
        {{"update", "file://" + text.string()}, "已停止：自动更新未完成,历史记录未作更改！"},
        {{"import", csv.string()}, "已停止：导入未完成,历史记录未作更改！"},
    };
    // update and import are interrupted in turn, and each must roll back to the single seeded
    // draw.
    for (const auto& [arguments, said] : steps) {
        std::vector<std::string> words{"--data-dir", folder().string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        RunningCli running(words);
        ASSERT_TRUE(WaitForTheJournal()) << arguments[0];

        running.Signal(SIGINT);
        const CliResult stopped = running.Finish();

        EXPECT_EQ(stopped.status, 130) << arguments[0] << stopped.err;
        EXPECT_EQ(stopped.out, "") << arguments[0];
        EXPECT_EQ(stopped.err, "quorvex-cli: " + said + "\n") << arguments[0];
        EXPECT_EQ(Stored(), 1) << arguments[0];
    }
    // Left alone, the same import stores every draw.
    const CliResult imported = Cli({"import", csv.string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(Stored(), 1 + kDraws);
}

// The import's scratch copy of the number distribution lives in memory, so not even a kill
// leaves a file of it in the temporary folder.
TEST_F(InterruptTest, AKilledImportLeavesNoScratchFileAndTheHistoryAsItWas) {
    TempFolder temporary;
    // TMPDIR is set before RunningCli starts, so the child sees the empty temporary folder.
    const ScopedTmpDir tmp(temporary.path());
    const fs::path csv = folder() / "draws.csv";
    WriteBytes(csv, Draws(true));

    RunningCli running({"--data-dir", folder().string(), "import", csv.string()});
    ASSERT_TRUE(WaitForTheJournal());
    // SIGKILL cannot be caught, so the program has no chance to clean up; the folder must still be
    // empty, and a fresh connection must still count only the seeded draw.
    running.Signal(SIGKILL);
    running.Finish();

    EXPECT_TRUE(fs::is_empty(temporary.path()));
    EXPECT_EQ(Stored(), 1);
}

}  // namespace
}  // namespace quorvex::testing
