#include "store/DataFolder.h"
#include "store/DiskFull.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestFiles.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, AFolderIsNewWhenMissingOrEmpty) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool isNew;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, true},
        {"empty", [](const fs::path& f) { fs::create_directory(f); }, true},
        {"holding a file",
         [](const fs::path& f) {
             fs::create_directory(f);
             testing::WriteBytes(f / "quorvex.lock", "");
         },
         false},
        {"holding a folder", [](const fs::path& f) { fs::create_directories(f / "sub"); }, false},
    };
    for (const Case& c : cases) {
        testing::TempFolder root;
        c.make(root / "data");
        EXPECT_EQ(IsNewDataFolder(root / "data"), c.isNew) << c.what;
    }
}

TEST(DataFolderTest, InitialisingWritesTheSettingsAndTheDeliveredDatabase) {
    testing::TempFolder root;
    Settings settings;
    settings.dbFileName = "/新.db";
    const DataPaths paths = DataPaths::In(root / "a" / "b", settings);

    InitialiseNewDataFolder(paths, settings);

    EXPECT_FALSE(IsNewDataFolder(paths.folder));
    EXPECT_EQ(LoadSettings(paths.settingsFile).dbFileName, "/新.db");
    EXPECT_EQ(paths.database, paths.folder / "新.db");
    SQLite::Database db(paths.database, SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM 号码特性").getInt(), 35);
    EXPECT_FALSE(fs::exists(paths.backup));
}

// Settings without a database would make the next start take the folder for one that lost
// its database; the database is made first.
TEST(DataFolderTest, NoSettingsAreWrittenWhenTheDatabaseCannotBeMade) {
    testing::TempFolder root;
    const Settings settings;
    const DataPaths paths = DataPaths::In(root / "data", settings);
    fs::path blocked = paths.database;
    blocked += ".new";
    fs::create_directories(blocked / "in-the-way");

    EXPECT_ANY_THROW(InitialiseNewDataFolder(paths, settings));

    EXPECT_FALSE(fs::exists(paths.settingsFile));
    EXPECT_FALSE(fs::exists(paths.database));
}

// A start that failed on a full disk once ended with the damaged-file message; the ending
// now names the disk, the data folder's first.
TEST(FullDiskAtStartTest, NamesTheFolderWhoseDiskIsFullAndNothingOtherwise) {
    testing::TempFolder data;
    testing::TempFolder temp;
    constexpr std::int64_t kNeeds = 5 * 1024 * 1024 + 1;
    EXPECT_EQ(FullDiskAtStart(data.path(), temp.path(), kNeeds), std::nullopt);

    // A disk that fills up takes part of a write and refuses the rest, as this limit does.
    const testing::LimitedRun run = testing::RunWithFileSizeLimit(200, [&] {
        return FullDiskAtStart(data.path(), temp.path(), kNeeds).value_or("nothing named");
    });
    EXPECT_TRUE(run.finished);
    // The space left is read at the failure: other programs writing to the same disk may move
    // it between then and now, so the figure is taken as the message gives it, if it is one
    // of the two readings around the run.
    const std::string head = "数据文件夹“" + data.path().string() +
                             "”所在的磁盘已满,程序无法启动,即将退出！剩余 ";
    const std::string tail = ",启动约需 6 MB。请腾出磁盘空间后再启动。";
    ASSERT_EQ(run.said.substr(0, head.size()), head) << run.said;
    ASSERT_GE(run.said.size(), head.size() + tail.size()) << run.said;
    EXPECT_EQ(run.said.substr(run.said.size() - tail.size()), tail) << run.said;
    const std::string left =
        run.said.substr(head.size(), run.said.size() - head.size() - tail.size());
    const std::string after =
        SpaceLeftText(static_cast<std::int64_t>(fs::space(data.path()).available));
    const std::string withOneMoreMegabyte = SpaceLeftText(
        static_cast<std::int64_t>(fs::space(data.path()).available) + 1024 * 1024);
    EXPECT_TRUE(left == after || left == withOneMoreMegabyte) << left << " / " << after;
    EXPECT_TRUE(fs::is_empty(data.path()));  // the probe is gone
}

}  // namespace
}  // namespace quorvex
