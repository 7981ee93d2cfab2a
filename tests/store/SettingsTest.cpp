/*
 * Checks the settings file. A missing file yields the defaults, and written settings read back
 * unchanged, including empty, quoted, padded and non-ASCII values. A hand-edited file is read from
 * its [General] section alone, with keys and values trimmed and quotes removed. A line break in a
 * value makes WriteSettings throw before any file exists. It also checks that DataPaths::In keeps
 * the database and backup names inside the data folder.
 */
#include "store/Settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "StoreTestFiles.h"
#include "store/DataPaths.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

// The comparison covers the nine fields these tests set or read.
bool SameSettings(const Settings& a, const Settings& b) {
    return a.dbFileName == b.dbFileName && a.dbBackupFileName == b.dbBackupFileName &&
           a.updateUrl == b.updateUrl && a.newsOperation == b.newsOperation &&
           a.newsTarget == b.newsTarget && a.helpOperation == b.helpOperation &&
           a.captionSuffix == b.captionSuffix &&
           a.singleInstanceMessage == b.singleInstanceMessage &&
           a.missingDatabaseMessage == b.missingDatabaseMessage;
}

TEST(SettingsTest, AMissingFileGivesTheDefaults) {
    testing::TempFolder folder;
    EXPECT_TRUE(SameSettings(LoadSettings(folder / kSettingsFileName), Settings{}));
}

TEST(SettingsTest, WrittenSettingsReadBackUnchanged) {
    Settings changed;
    changed.dbFileName = "彩票.db";
    // A leading slash, an embedded '=', an empty value, quotes, surrounding spaces and an
    // unmatched quote all have to survive the write and the read.
    changed.dbBackupFileName = "/backup=old.bak";
    changed.updateUrl = "file:///home/player/更新.txt";
    changed.newsOperation = "";
    changed.newsTarget = "\"quoted\"";
    changed.helpOperation = "  edit  ";
    changed.singleInstanceMessage = "\"half quoted";
    // Defaults are written too, so writing and reading them loses nothing either.
    for (const Settings& settings : {Settings{}, changed}) {
        testing::TempFolder folder;
        WriteSettings(settings, folder / kSettingsFileName);
        EXPECT_TRUE(SameSettings(LoadSettings(folder / kSettingsFileName), settings));
    }
}

TEST(SettingsTest, ReadsAHandEditedFile) {
    testing::TempFolder folder;
    // The BOM, the comment line and the CRLF endings must be skipped. DbFileName under [Other]
    // must be ignored. Unknown keys and lines without '=' must not stop the read.
    testing::WriteBytes(folder / kSettingsFileName,
                        "\xEF\xBB\xBF; edited by hand\r\n"
                        "[Other]\r\n"
                        "DbFileName=other.db\r\n"
                        "[General]\r\n"
                        "  DbFileName = 我的.db  \r\n"
                        "Unknown=1\r\n"
                        "no equals sign here\r\n"
                        "CaptionSuffix=\" - 自选\"\r\n");
    const Settings settings = LoadSettings(folder / kSettingsFileName);
    EXPECT_EQ(settings.dbFileName, "我的.db");
    // The quotes are removed but the space inside them is kept.
    EXPECT_EQ(settings.captionSuffix, " - 自选");
    // A key the file lacks keeps its default.
    EXPECT_EQ(settings.dbBackupFileName, Settings{}.dbBackupFileName);
}

TEST(SettingsTest, ALineBreakCannotBeWritten) {
    testing::TempFolder folder;
    Settings settings;
    settings.captionSuffix = "two\nlines";
    EXPECT_THROW(WriteSettings(settings, folder / kSettingsFileName), std::invalid_argument);
    // The refusal comes before the file is created.
    EXPECT_FALSE(fs::exists(folder / kSettingsFileName));
}

TEST(DataPathsTest, FileNamesAreTakenInsideTheFolder) {
    struct Case {
        const char* name;
        const char* file;
    };
    // Leading slashes and backslashes of either kind are dropped, so "/\\/数据.db" becomes 数据.db
    // inside the folder.
    const Case cases[] = {
        {"quorvex.db", "quorvex.db"},
        {"/quorvex.db", "quorvex.db"},
        {"\\quorvex.db", "quorvex.db"},
        {"/\\/数据.db", "数据.db"},
    };
    const fs::path folder = "/data/quorvex";
    for (const Case& c : cases) {
        Settings settings;
        settings.dbFileName = c.name;
        settings.dbBackupFileName = c.name;
        const DataPaths paths = DataPaths::In(folder, settings);
        EXPECT_EQ(paths.database, folder / c.file) << c.name;
        EXPECT_EQ(paths.backup, folder / c.file) << c.name;
        // The settings file name does not follow the settings.
        EXPECT_EQ(paths.settingsFile, folder / "quorvex.ini");
    }
}

}  // namespace
}  // namespace quorvex
