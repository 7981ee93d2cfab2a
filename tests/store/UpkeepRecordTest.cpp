/*
 * Checks the upkeep record that PrepareLotteryDbFile keeps. A start on files exactly as the last
 * start left them writes nothing, and any change brings back the whole upkeep: compaction and a
 * fresh backup. The fixture builds a delivered database with 20000 tickets in 数据 and points the
 * temporary directory at tmp. Identity and OverwriteInPlace let the tests tell replaced files from
 * rewritten ones, and make edits that size and time checks would miss. Files with a journal or in
 * WAL mode are never recorded. A start that is killed or runs out of room leaves no record, so the
 * next start redoes the upkeep.
 */
#include "store/UpkeepRecord.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "StoreTestFiles.h"
#include "store/DbFiles.h"
#include "store/DeliveredSchema.h"
#include "support/FakeDialogs.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

// KeepFirstTickets(kTickets / 10) deletes 18000 of these rows, which gives a start pages to
// compact.
constexpr int kTickets = 20000;

fs::path MadeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    return folder;
}

// Which file lies under the name and when it was last written: a copy put over it changes
// the first, a write into it the second.
std::pair<ino_t, std::int64_t> Identity(const fs::path& file) {
    struct stat info {};
    // A missing file gives {0, 0}, so removing a file counts as a change.
    if (::stat(file.c_str(), &info) != 0) return {0, 0};
    // The modification time in nanoseconds: seconds times 1e9 plus the nanosecond part.
    return {info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

// Writes bytes into the file where it stands, leaving its size and modification time as
// they were, as a tool that edits files in place and keeps their times would.
void OverwriteInPlace(const fs::path& file, std::int64_t offset, const std::string& bytes) {
    const fs::file_time_type written = fs::last_write_time(file);
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    stream.seekp(offset);
    stream << bytes;
    stream.close();
    // Puts the old time back, so only the bytes differ.
    fs::last_write_time(file, written);
}

class UpkeepRecordTest : public ::testing::Test {
  protected:
    // root_ is declared before paths_, so the folder exists before DataPaths::In runs.
    // tempDirectory_ is set before this body.
    UpkeepRecordTest() : paths_(DataPaths::In(MadeFolder(root_ / "数据"), Settings{})) {
        CreateDeliveredDatabase(paths_.database);
        testing::AddTickets(paths_.database, kTickets);
    }

    void Start() { PrepareLotteryDbFile(paths_, "missing", dialogs_); }

    // The backup was written again and holds the database as it is.
    void ExpectBackupRefreshed(std::pair<ino_t, std::int64_t> before) {
        // Either a new inode or a new write time counts as written again.
        EXPECT_NE(Identity(paths_.backup), before);
        EXPECT_TRUE(ReadBytes(paths_.backup) == ReadBytes(paths_.database));
    }

    testing::TempFolder root_;
    DataPaths paths_;
    testing::ScopedTempDirectory tempDirectory_{MadeFolder(root_ / "tmp")};
    testing::FakeDialogs dialogs_;
};

TEST_F(UpkeepRecordTest, AStartOnFilesAsTheLastStartLeftThemWritesNothing) {
    for (const bool worthCompacting : {false, true}) {
        SCOPED_TRACE(worthCompacting ? "compacted by the first start" : "nothing to compact");
        // On the second pass, most tickets are deleted first, so that start has free pages to
        // compact.
        if (worthCompacting) testing::KeepFirstTickets(paths_.database, kTickets / 10);
        Start();
        const auto database = Identity(paths_.database);
        const auto backup = Identity(paths_.backup);
        const std::string databaseBytes = ReadBytes(paths_.database);
        const std::string backupBytes = ReadBytes(paths_.backup);

        // The second start must keep the inodes, times and bytes of both files, and leave no free
        // pages.
        Start();

        EXPECT_EQ(Identity(paths_.database), database);
        EXPECT_EQ(Identity(paths_.backup), backup);
        EXPECT_TRUE(ReadBytes(paths_.database) == databaseBytes);
        EXPECT_TRUE(ReadBytes(paths_.backup) == backupBytes);
        EXPECT_EQ(testing::FreePages(paths_.database), 0);
        EXPECT_TRUE(dialogs_.shown.empty());
    }
}

TEST_F(UpkeepRecordTest, AnythingChangedSinceTheLastStartBringsBackTheWholeUpkeep) {
    // Each change hits one thing the record must catch. A database edited with its time kept
    // defeats size and time checks. A backup can be missing, replaced or edited in place. The
    // record itself can be missing, cut short or garbled.
    const std::pair<const char*, std::function<void(const DataPaths&)>> changes[] = {
        {"a ticket added", [](const DataPaths& p) { testing::AddTickets(p.database, 1); }},
        // Same size, modification time put back.
        {"a mark changed by SQL, time kept",
         [](const DataPaths& p) {
             const fs::file_time_type written = fs::last_write_time(p.database);
             SQLite::Database(p.database, SQLite::OPEN_READWRITE)
                 .exec("UPDATE 日志表 SET 过滤标记 = 1 WHERE 序号 = 1");
             fs::last_write_time(p.database, written);
         }},
        {"the backup removed", [](const DataPaths& p) { fs::remove(p.backup); }},
        {"the backup replaced",
         [](const DataPaths& p) { testing::WriteBytes(p.backup, "an older backup"); }},
        {"the backup edited in place, size and time kept",
         [](const DataPaths& p) { OverwriteInPlace(p.backup, 5000, "edited"); }},
        {"the record removed", [](const DataPaths& p) { fs::remove(p.upkeepRecord); }},
        {"the record cut short",
         [](const DataPaths& p) {
             fs::resize_file(p.upkeepRecord, fs::file_size(p.upkeepRecord) / 2);
         }},
        {"the record garbled",
         [](const DataPaths& p) { OverwriteInPlace(p.upkeepRecord, 0, "garbled"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The loop reuses the same files, so this start also repairs whatever the previous change
        // left.
        Start();
        ASSERT_TRUE(UpkeepStillHolds(paths_));
        change(paths_);
        EXPECT_FALSE(UpkeepStillHolds(paths_));
        const auto backup = Identity(paths_.backup);

        Start();

        ExpectBackupRefreshed(backup);
        EXPECT_TRUE(UpkeepStillHolds(paths_));
        EXPECT_TRUE(testing::IntegrityOk(paths_.database));
    }
    EXPECT_TRUE(dialogs_.shown.empty());
}

// A WAL database keeps its change counter still, and a journal may roll pages back when
// the file is opened: no record vouches for such files.
TEST_F(UpkeepRecordTest, FilesNoRecordCanVouchForGetTheWholeUpkeepAtEveryStart) {
    // An empty -journal file or a switch to WAL mode puts the database into a state no record is
    // trusted for.
    const std::pair<const char*, std::function<void(const DataPaths&)>> states[] = {
        {"a journal beside the database",
         [](const DataPaths& p) { testing::WriteBytes(fs::path(p.database) += "-journal", ""); }},
        {"WAL mode",
         [](const DataPaths& p) {
             SQLite::Database(p.database, SQLite::OPEN_READWRITE).exec("PRAGMA journal_mode=WAL");
         }},
    };
    for (const auto& [what, put] : states) {
        SCOPED_TRACE(what);
        testing::TempFolder root;
        const DataPaths paths = DataPaths::In(root.path(), Settings{});
        CreateDeliveredDatabase(paths.database);
        put(paths);
        testing::FakeDialogs dialogs;
        // Two starts in a row must both rewrite the backup and write no record.
        for (int start = 0; start < 2; ++start) {
            const auto backup = Identity(paths.backup);
            PrepareLotteryDbFile(paths, "missing", dialogs);
            EXPECT_NE(Identity(paths.backup), backup) << start;
            EXPECT_FALSE(fs::exists(paths.upkeepRecord)) << start;
        }
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(UpkeepRecordTest, AStartKilledMidUpkeepLeavesItAllToTheNextStart) {
    Start();
    // The added tickets make the database differ from the backup, so the next start must copy.
    testing::AddTickets(paths_.database, 10 * kTickets);
    const std::string older = ReadBytes(paths_.backup);
    // The file KillWhenFileAppears watches for.
    const fs::path partial = fs::path(paths_.backup) += ".partial";

    bool killedMidCopy = false;
    // Up to 20 tries. When a child finishes first, the older backup is put back and the record
    // removed, so the next try must copy again.
    for (int attempt = 0; attempt < 20 && !killedMidCopy; ++attempt) {
        killedMidCopy = testing::KillWhenFileAppears([&] { Start(); }, partial);
        if (!killedMidCopy) {
            testing::WriteBytes(paths_.backup, older);
            fs::remove(paths_.upkeepRecord);
        }
    }
    ASSERT_TRUE(killedMidCopy);
    // The killed start wrote no record, so the next start cannot skip the upkeep.
    EXPECT_FALSE(fs::exists(paths_.upkeepRecord));
    const auto backup = Identity(paths_.backup);

    Start();

    ExpectBackupRefreshed(backup);
    EXPECT_TRUE(UpkeepStillHolds(paths_));
}

TEST_F(UpkeepRecordTest, AStartWithoutRoomForTheUpkeepLeavesItToTheNextStart) {
    Start();
    testing::AddTickets(paths_.database, kTickets);
    const std::string older = ReadBytes(paths_.backup);
    // Half the database's size, so the backup copy cannot complete.
    const auto limit = static_cast<rlim_t>(fs::file_size(paths_.database) / 2);

    const testing::LimitedRun run = testing::RunWithFileSizeLimit(limit, [this] {
        Start();
        std::string said;
        for (const std::string& text : dialogs_.Texts()) said += text;
        return said;
    });

    ASSERT_TRUE(run.finished);
    // What the limited start showed must be exactly kNoRoomForUpkeep.
    EXPECT_EQ(run.said, kNoRoomForUpkeep);
    // The failed copy left the older backup as it was.
    EXPECT_TRUE(ReadBytes(paths_.backup) == older);
    EXPECT_FALSE(fs::exists(paths_.upkeepRecord));
    const auto backup = Identity(paths_.backup);

    Start();

    ExpectBackupRefreshed(backup);
    // The start after the limited one shows no message.
    EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
}  // namespace quorvex
