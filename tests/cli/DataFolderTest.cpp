/*
 * Checks how quorvex-cli shares its data folder with the window program and with other copies. A
 * held folder lock gives exit status 3 and the single-instance message. A lock file whose owner
 * holds no flock is taken over, and the CLI holds the folder itself while it works. The file also
 * checks the messages for a database found only as its backup or not at all, and that bad
 * arguments are refused in one line before the folder is touched.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "SilentServer.h"
#include "store/DataFolderLock.h"
#include "support/FileBytes.h"

namespace quorvex::testing {
namespace {

using DataFolderTest = CliTest;

TEST_F(DataFolderTest, AFolderTheWindowHoldsIsRefusedAndLeftAlone) {
    // One stored draw, so an add-draw that got through would show as a second row.
    StoreDraws(2024001, 1);
    // Taken as the window's start takes it.
    const std::unique_ptr<DataFolderLock> window = LockDataFolder(paths());
    ASSERT_NE(window, nullptr);

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"history"},
          {"add-draw", "2024002", "1", "2", "3", "4", "5", "6", "7", "8"}}) {
        const CliResult refused = Cli(arguments);
        EXPECT_EQ(refused.status, 3);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "quorvex-cli: " + settings().singleInstanceMessage + "\n");
    }
    // Neither command ran: the history still has its one draw.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 1);
}

// A lock naming another host is another copy only while that copy holds it, as a running
// copy holds its lock file's flock for its whole session.
TEST_F(DataFolderTest, ALockNamingAnotherHostIsStaleUnlessItsOwnerHoldsIt) {
    StoreDraws(2024001, 1);
    // The lock file names a process on another host, so only the flock below tells whether its
    // owner is still running.
    WriteBytes(paths().lockFile, "999999\nquorvex-cli\notherhost\n");
    const int held = ::open(paths().lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // LOCK_NB makes the flock fail at once, rather than wait, if the file is already locked.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    const CliResult refused = Cli({"history"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.err, "quorvex-cli: " + settings().singleInstanceMessage + "\n");

    ::close(held);
    // With the flock released the lock is stale: the CLI takes the folder, runs, and removes the
    // lock file when it is done.
    const CliResult taken = Cli({"history"});
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_NE(taken.out.find("\n2024001 "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(paths().lockFile));
}

TEST_F(DataFolderTest, TheWindowIsRefusedWhileTheProgramWorksOnTheFolder) {
    SetUpFolder();
    // The server accepts the update's connection and sends nothing, which keeps the CLI inside its
    // update while the lock is checked.
    SilentServer server;
    RunningCli update({"--data-dir", folder().string(), "update", server.Url()});
    server.Accept();  // the program holds the folder by now

    EXPECT_EQ(LockDataFolder(paths()), nullptr);

    // Hanging up ends the update with a network error and exit 1, after which the folder can be
    // locked again.
    server.Hangup();
    const CliResult ended = update.Finish();
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err, "quorvex-cli: 服务器忙或网络链接断开,无法完成更新!\n");
    EXPECT_NE(LockDataFolder(paths()), nullptr);
}

TEST_F(DataFolderTest, AFolderThatLostItsDatabaseIsNamedAndLeftForTheWindowToRestore) {
    SetUpFolder();
    // Only the backup remains: the CLI names the missing database file and exits 1 without
    // restoring it.
    std::filesystem::rename(paths().database, paths().backup);

    const CliResult restoring = Cli({"history"});
    EXPECT_EQ(restoring.status, 1);
    EXPECT_EQ(restoring.err, "quorvex-cli: 找不到数据文件“" + paths().database.string() +
                                 "”。启动一次 quorvex 即可从备份文件恢复。\n");

    // With no backup either, the settings' missing-database message is given and no database is
    // made.
    std::filesystem::remove(paths().backup);
    const CliResult lost = Cli({"history"});
    EXPECT_EQ(lost.status, 1);
    EXPECT_EQ(lost.err, "quorvex-cli: " + settings().missingDatabaseMessage + "\n");
    EXPECT_FALSE(std::filesystem::exists(paths().database));
}

TEST_F(DataFolderTest, BadArgumentsAreRefusedInOneLineBeforeTheFolderIsTouched) {
    // Each list is refused on its words alone, before the data folder is needed.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"lottery"},
        {"history", "extra"},
        {"generate", "2024001"},
        {"generate", "2024001", "--pick", "1-36"},
        {"generate", "2024001", "--pick", "1,2,2"},
        {"generate", "2024001", "--pick", "1-6"},
        {"generate", "2024001", "--pick", "1-10", "--replace", "--keep"},
        {"generate", "0", "--pick", "1-10"},
        {"filter", "2024001", "--wheel", "3"},
        {"filter", "2024001", "--wheel", "5", "--conditions", "0-3"},
        {"pick-best", "2024001", "many"},
        {"condition", "set", "16", "1", "2"},
        {"condition", "clear", "1"},
        {"zone", "set", "IV", "1"},
        {"zone", "set", "I", "1-x"},
        {"export-tickets", "tickets.csv"},
        {"export-history", "history.txt"},
        {"add-draw", "2024001", "1", "2", "3"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        const CliResult result = Cli(arguments);
        std::string shown;
        for (const std::string& word : arguments) shown += word + " ";
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_TRUE(result.err.starts_with("quorvex-cli: ")) << shown << result.err;
        // Exactly one newline, so the refusal is a single line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << shown;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder()));

    // --help is not a refusal: it exits 0 and lists the commands on standard output.
    const CliResult help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("export-history"), std::string::npos);
}

}  // namespace
}  // namespace quorvex::testing
