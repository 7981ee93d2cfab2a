#include "store/DataFolder.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestFiles.h"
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

}  // namespace
}  // namespace quorvex
