/*
 * Exercises PrepareLotteryDbFile, UpkeepAtClose and CompactLotteryDb against real database files
 * in temporary folders. The fixture builds a data folder holding a delivered database, plus a
 * shared temp folder with a per-user private folder inside it, and points the temp directory at
 * the shared folder for the fixture's lifetime. FakeDialogs records each message shown and
 * supplies the yes/no answers given to questions. Each test shapes the files by deleting,
 * damaging, leaving free pages, planting journals or blocking paths with folders. It then calls
 * Prepare and compares bytes before and after, showing which of database, backup and kept damaged
 * copies changed.
 */
#include "store/DbFiles.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "StoreTestFiles.h"
#include "store/DeliveredSchema.h"
#include "store/UpkeepRecord.h"
#include "support/FakeDialogs.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::ReadBytes;

// Passed as the text for the missing-files case, so a test can check that exactly this string
// reaches the dialog.
constexpr const char* kMissingMessage = "找不到数据文件及其备份文件!";
// Large enough that keeping a fraction of the tickets leaves a comparable fraction of the file's
// pages free, which the compaction threshold cases rely on.
constexpr int kTickets = 20000;

// Returns its argument so it can be used inside the fixture's member initializer list.
fs::path MadeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    return folder;
}

// The program's own folder inside the shared temporary directory, as an earlier start left it.
fs::path MadePrivateFolder(const fs::path& shared) {
    // Named with the real user id, so it is the folder the code under test uses as this user's
    // own, as the stale compaction file cases show.
    const fs::path folder = MadeFolder(shared / ("quorvex-" + std::to_string(getuid())));
    // Owner-only access is the expected state; one test widens it to show that an open folder
    // stops compaction.
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

class PrepareLotteryDbFileTest : public ::testing::Test {
  protected:
    // Members initialize in declaration order. So root_ exists before the paths beneath it, and
    // tempFolder_ is created before the private folder inside it and before the temp directory is
    // pointed at it.
    PrepareLotteryDbFileTest()
        : paths_(DataPaths::In(root_ / "数据", Settings{})),
          tempFolder_(MadeFolder(root_ / "tmp")),
          privateTempFolder_(MadePrivateFolder(tempFolder_)),
          tempDirectory_(tempFolder_) {
        // The data folder lies below root_ and has to exist before the database file can be
        // created in it.
        fs::create_directories(paths_.folder);
        CreateDeliveredDatabase(paths_.database);
    }

    // Every call shares the fixture's dialogs_, so messages and answers carry over between calls
    // within one test.
    void Prepare() { PrepareLotteryDbFile(paths_, kMissingMessage, dialogs_); }

    // A database with most of its pages on the free list.
    void LeaveMuchToReclaim() {
        // With 20000 tickets added and the first 2000 kept, about nine tenths of the ticket pages
        // end up on the free list.
        testing::AddTickets(paths_.database, kTickets);
        testing::KeepFirstTickets(paths_.database, kTickets / 10);
    }

    // The compaction file in this user's private folder; a file of the same name directly in the
    // shared folder is a different file.
    fs::path CompactTemp() const { return privateTempFolder_ / kCompactTempFileName; }

    testing::TempFolder root_;
    DataPaths paths_;
    fs::path tempFolder_;
    fs::path privateTempFolder_;
    // Points the temp directory at tempFolder_ until the fixture is destroyed.
    testing::ScopedTempDirectory tempDirectory_;
    FakeDialogs dialogs_;
};

TEST_F(PrepareLotteryDbFileTest, TempDirectoryEndsWithASeparatorOrIsEmpty) {
    // The trailing separator lets a file name be appended directly. A folder that does not exist
    // yields an empty string instead.
    EXPECT_EQ(GetTempDirectory(), tempFolder_.string() + "/");
    testing::ScopedTempDirectory missing(root_ / "no such folder");
    EXPECT_EQ(GetTempDirectory(), "");
}

TEST_F(PrepareLotteryDbFileTest, RestoresAMissingDatabaseFromItsBackup) {
    testing::AddTickets(paths_.database, 10);
    // Only the backup is left, so Prepare has to copy it back without asking anything.
    fs::rename(paths_.database, paths_.backup);

    Prepare();

    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(testing::TicketCount(paths_.database), 10);
    // After the restore, the backup and the database are equal byte for byte.
    EXPECT_TRUE(ReadBytes(paths_.backup) == ReadBytes(paths_.database));
}

TEST_F(PrepareLotteryDbFileTest, MissingDatabaseAndBackupShowTheMessageAndAbort) {
    fs::remove(paths_.database);

    // With nothing to restore, exactly one error dialog with the given text is shown and
    // StartupAbort is thrown, and neither file is created.
    EXPECT_THROW(Prepare(), StartupAbort);

    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, kMissingMessage);
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(fs::exists(paths_.database));
    EXPECT_FALSE(fs::exists(paths_.backup));
}

TEST_F(PrepareLotteryDbFileTest, DeletesItsOwnStaleCompactionFileOnly) {
    // Another user's file of the same name in the shared folder is neither removed nor used.
    const fs::path shared = tempFolder_ / kCompactTempFileName;
    testing::WriteBytes(shared, "another user's");
    // Runs once with no compaction due and once with one due, so the stale file has to be removed
    // on both paths.
    for (const bool muchToReclaim : {false, true}) {
        if (muchToReclaim) LeaveMuchToReclaim();
        // Rewritten each round because the previous Prepare removed it.
        testing::WriteBytes(CompactTemp(), "left over by an earlier start");

        Prepare();

        EXPECT_FALSE(fs::exists(CompactTemp())) << muchToReclaim;
        EXPECT_EQ(ReadBytes(shared), "another user's") << muchToReclaim;
        EXPECT_TRUE(testing::IntegrityOk(paths_.database)) << muchToReclaim;
    }
}

TEST_F(PrepareLotteryDbFileTest, APrivateTempFolderOpenToOthersStopsCompactionUntouched) {
    LeaveMuchToReclaim();
    // A private folder open to others makes Prepare throw before compacting, leaving the database,
    // the folder's permissions and its empty contents as they were.
    fs::permissions(privateTempFolder_, fs::perms::all);
    const std::string before = ReadBytes(paths_.database);

    EXPECT_THROW(Prepare(), std::runtime_error);

    EXPECT_TRUE(ReadBytes(paths_.database) == before);
    EXPECT_EQ(fs::status(privateTempFolder_).permissions(), fs::perms::all);
    EXPECT_TRUE(fs::is_empty(privateTempFolder_));
}

TEST_F(PrepareLotteryDbFileTest, BackupHoldsTheDatabaseAsItWasBeforeCompaction) {
    LeaveMuchToReclaim();
    const std::string before = ReadBytes(paths_.database);

    Prepare();

    EXPECT_TRUE(ReadBytes(paths_.backup) == before);
    // Less than half the original size, in line with about nine tenths of the tickets having been
    // deleted.
    EXPECT_LT(fs::file_size(paths_.database), before.size() / 2);
    EXPECT_EQ(testing::FreePages(paths_.database), 0);
    EXPECT_EQ(testing::TicketCount(paths_.database), kTickets / 10);
    EXPECT_TRUE(testing::IntegrityOk(paths_.database));
}

TEST_F(PrepareLotteryDbFileTest, CompactsOnlyWhenHalfTheFileIsFree) {
    struct Case {
        int kept;  // of kTickets
        bool compacted;
    };
    // Keeping 60% of the tickets leaves roughly 40% of the file free, below the half that triggers
    // compaction. Keeping 40% leaves roughly 60% free, above it.
    for (const Case c : {Case{kTickets * 6 / 10, false}, Case{kTickets * 4 / 10, true}}) {
        // Each case starts from a fresh delivered database, so the first case's run does not shape
        // the second.
        fs::remove(paths_.database);
        CreateDeliveredDatabase(paths_.database);
        testing::AddTickets(paths_.database, kTickets);
        testing::KeepFirstTickets(paths_.database, c.kept);
        const std::string before = ReadBytes(paths_.database);

        Prepare();

        // A change in the file's bytes is taken as the sign that compaction ran.
        EXPECT_EQ(ReadBytes(paths_.database) != before, c.compacted) << c.kept;
        EXPECT_EQ(testing::TicketCount(paths_.database), c.kept);
    }
}

// A session that generated many tickets and filtered most of them away, then closed: the close
// does the whole upkeep, and the next start takes the files on trust. A file not worth
// compacting, or one damaged, is left untouched and unrecorded to the next start.
TEST_F(PrepareLotteryDbFileTest, ACloseUpkeepsOnlyASoundFileWorthCompacting) {
    struct Case {
        const char* session;
        int kept;  // of kTickets added by the session
        bool damaged;
        bool upkept;
    };
    const Case cases[] = {{"filtered most away", kTickets / 10, false, true},
                          {"filtered little away", kTickets * 6 / 10, false, false},
                          {"damaged", kTickets / 10, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        fs::remove(paths_.database);
        CreateDeliveredDatabase(paths_.database);
        // This start refreshes the backup, which the cases without upkeep later expect to find
        // unchanged.
        Prepare();
        const std::string backup = ReadBytes(paths_.backup);
        testing::AddTickets(paths_.database, kTickets);
        testing::KeepFirstTickets(paths_.database, c.kept);
        // A page of the tickets kept: only the check of every page reads it.
        if (c.damaged) testing::DamagePage(paths_.database, testing::PageCount(paths_.database) / 20);
        const std::string before = ReadBytes(paths_.database);

        // Runs the close-time upkeep; UpkeepStillHolds then tells whether it was carried out and
        // recorded for these files.
        UpkeepAtClose(paths_);

        EXPECT_EQ(UpkeepStillHolds(paths_), c.upkept);
        if (c.upkept) {
            EXPECT_EQ(testing::FreePages(paths_.database), 0);
            EXPECT_EQ(testing::TicketCount(paths_.database), c.kept);
            EXPECT_EQ(testing::TicketCount(paths_.backup), c.kept);
            // With the upkeep recorded, a start with BesideWindow timing reports that it took the
            // files on trust.
            EXPECT_EQ(PrepareLotteryDbFile(paths_, kMissingMessage, dialogs_,
                                           UpkeepTiming::BesideWindow),
                      DbPreparation::TakenOnTrust);
        } else {
            EXPECT_TRUE(ReadBytes(paths_.database) == before);
            EXPECT_TRUE(ReadBytes(paths_.backup) == backup);
        }
    }
    // No case shows the player any message.
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(PrepareLotteryDbFileTest, AFailedStepLeavesDatabaseAndBackupWhole) {
    struct Case {
        const char* what;
        // Each case returns a path the code under test has to write or remove during Prepare. A
        // non-empty folder placed there makes that step fail.
        std::function<fs::path(const DataPaths&, const fs::path& compactTemp)> blocked;
        // Whether the backup already holds the new copy when the blocked step fails.
        bool backupRefreshed;
    };
    // A folder with something in it cannot be removed or written over as a file, even by root.
    const Case cases[] = {
        {"stale compaction file", [](const DataPaths&, const fs::path& temp) { return temp; },
         true},
        {"compacted copy",
         [](const DataPaths& p, const fs::path&) { return fs::path(p.database) += ".partial"; },
         true},
        {"backup copy",
         [](const DataPaths& p, const fs::path&) { return fs::path(p.backup) += ".partial"; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(paths_.database);
        CreateDeliveredDatabase(paths_.database);
        // A recognisable old backup shows whether the refresh got through before the failure.
        testing::WriteBytes(paths_.backup, "an older backup");
        LeaveMuchToReclaim();
        const std::string before = ReadBytes(paths_.database);
        const fs::path blocked = c.blocked(paths_, CompactTemp());
        fs::create_directories(blocked);
        testing::WriteBytes(blocked / "keep", "");

        EXPECT_ANY_THROW(Prepare());

        EXPECT_TRUE(ReadBytes(paths_.database) == before);
        EXPECT_TRUE(ReadBytes(paths_.backup) == (c.backupRefreshed ? before : "an older backup"));
        // Checked with is_regular_file rather than exists, since in the first case the blocking
        // folder sits at this very path.
        EXPECT_FALSE(fs::is_regular_file(CompactTemp()));
        // Removed so the next case starts without the blocker.
        fs::remove_all(blocked);
    }
}

// The ways a database file is found damaged, each with the reason the player is given.
struct Damage {
    const char* what;
    // Changes the database file in place to produce this kind of damage.
    std::function<void(const fs::path&)> apply;
    // The text expected in parentheses in the question shown to the player.
    const char* reason;
};

// An empty file is reported with the same reason as a dropped 历史记录 table, and a file cut in half
// with the same reason as a damaged middle page.
const Damage kDamages[] = {
    {"zero bytes", [](const fs::path& db) { testing::WriteBytes(db, ""); }, "缺少数据表“历史记录”"},
    {"not a database", [](const fs::path& db) { testing::WriteBytes(db, std::string(8192, 'x')); },
     "不是可以读取的数据库文件"},
    {"history dropped",
     [](const fs::path& db) {
         SQLite::Database(db, SQLite::OPEN_READWRITE).exec("DROP TABLE 历史记录");
     },
     "缺少数据表“历史记录”"},
    {"column dropped",
     [](const fs::path& db) {
         SQLite::Database(db, SQLite::OPEN_READWRITE)
             .exec("ALTER TABLE 日志表 DROP COLUMN 过滤标记");
     },
     "数据表“日志表”缺少列“过滤标记”"},
    {"cut in half", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); },
     "数据库内部结构已损坏"},
    {"page in the middle",
     [](const fs::path& db) { testing::DamagePage(db, testing::PageCount(db) / 2); },
     "数据库内部结构已损坏"},
};

// Files of the data folder whose names say they hold a damaged database.
std::vector<fs::path> KeptDamagedFiles(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Kept damaged copies are recognised by name prefix and .db suffix only, so several can
        // sit side by side under different names.
        if (name.starts_with("quorvex-损坏-") && name.ends_with(".db"))
            kept.push_back(entry.path());
    }
    return kept;
}

TEST_F(PrepareLotteryDbFileTest, ADamagedDatabaseNeverReachesTheBackup) {
    for (const Damage& damage : kDamages) {
        // Each damage is tried with the player both accepting and declining the restore.
        for (const bool restore : {false, true}) {
            SCOPED_TRACE(std::string(damage.what) + (restore ? ", restored" : ", declined"));
            // A fresh folder for each case, so damaged copies kept by earlier cases do not show up
            // in kept.
            testing::TempFolder root;
            const DataPaths paths = DataPaths::In(root.path(), Settings{});
            CreateDeliveredDatabase(paths.database);
            testing::AddTickets(paths.database, kTickets);
            // A start on the sound file refreshes the backup that the damaged file must then never
            // reach.
            PrepareLotteryDbFile(paths, kMissingMessage, dialogs_);
            const std::string good = ReadBytes(paths.backup);
            damage.apply(paths.database);
            const std::string damaged = ReadBytes(paths.database);
            FakeDialogs dialogs;
            // The single answer goes to the one restore question asked.
            dialogs.answers = {restore};

            if (restore) {
                PrepareLotteryDbFile(paths, kMissingMessage, dialogs);
            } else {
                EXPECT_THROW(PrepareLotteryDbFile(paths, kMissingMessage, dialogs), StartupAbort);
            }

            ASSERT_EQ(dialogs.shown.size(), 1u);
            const std::string& question = dialogs.shown[0].text;
            // The question names the database and the backup by file name, and states the damage
            // reason.
            EXPECT_TRUE(question.starts_with("数据文件“quorvex.db”已损坏（" +
                                             std::string(damage.reason) + "）。"))
                << question;
            EXPECT_NE(question.find("“quorvex.bak”"), std::string::npos) << question;
            EXPECT_TRUE(ReadBytes(paths.backup) == good);
            const std::vector<fs::path> kept = KeptDamagedFiles(paths.folder);
            // Accepting replaces the database with the backup and keeps the damaged bytes under a
            // new name, which the question also names. Declining leaves the damaged database in
            // place and keeps no copy.
            if (restore) {
                EXPECT_TRUE(ReadBytes(paths.database) == good);
                EXPECT_EQ(testing::TicketCount(paths.database), kTickets);
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(ReadBytes(kept[0]) == damaged);
                EXPECT_NE(question.find("“" + kept[0].filename().string() + "”"), std::string::npos)
                    << question;
            } else {
                EXPECT_TRUE(ReadBytes(paths.database) == damaged);
                EXPECT_TRUE(kept.empty());
            }
        }
    }
}

TEST_F(PrepareLotteryDbFileTest, WithoutASoundBackupADamagedDatabaseEndsTheStartUntouched) {
    // No backup, an empty one, and one missing a table: none of them can serve for a restore.
    const std::function<void()> backups[] = {
        [] {},
        [&] { testing::WriteBytes(paths_.backup, ""); },
        [&] {
            CreateDeliveredDatabase(paths_.backup);
            SQLite::Database(paths_.backup, SQLite::OPEN_READWRITE).exec("DROP TABLE 参数表");
        },
    };
    for (const auto& makeBackup : backups) {
        fs::remove(paths_.backup);
        makeBackup();
        const bool hasBackup = fs::exists(paths_.backup);
        const std::string backup = hasBackup ? ReadBytes(paths_.backup) : "";
        // An empty database, which is reported as missing the history table.
        testing::WriteBytes(paths_.database, "");
        FakeDialogs dialogs;

        EXPECT_THROW(PrepareLotteryDbFile(paths_, kMissingMessage, dialogs), StartupAbort);

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text,
                  "数据文件“quorvex.db”已损坏（缺少数据表“历史记录”）,也没有可用的备份文件。");
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(ReadBytes(paths_.database), "");
        EXPECT_EQ(fs::exists(paths_.backup), hasBackup);
        if (hasBackup) {
            EXPECT_TRUE(ReadBytes(paths_.backup) == backup);
        }
        // With no restore, nothing is copied aside.
        EXPECT_TRUE(KeptDamagedFiles(paths_.folder).empty());
    }
}

TEST_F(PrepareLotteryDbFileTest, EachRestoreKeepsItsDamagedFileUnderANameOfItsOwn) {
    Prepare();
    const std::string good = ReadBytes(paths_.backup);
    // Two different damaged files in turn. Both have to survive, so the second kept copy cannot
    // overwrite the first.
    for (const std::string damaged : {"", "x"}) {
        testing::WriteBytes(paths_.database, damaged);
        dialogs_.answers = {true};
        Prepare();
    }
    std::vector<std::string> kept;
    for (const fs::path& file : KeptDamagedFiles(paths_.folder)) kept.push_back(ReadBytes(file));
    // Sorted because the directory's listing order is unspecified.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"", "x"}));
    EXPECT_TRUE(ReadBytes(paths_.database) == good);
}

// A crash mid-update left the damaged file with a hot journal. Rolled back into the restored
// backup it would write the damaged file's pages into it; the check settles it first.
TEST_F(PrepareLotteryDbFileTest, TheJournalOfADamagedDatabaseNeverReachesTheRestoredBackup) {
    testing::AddTickets(paths_.database, kTickets);
    fs::copy_file(paths_.database, paths_.backup);
    const std::string good = ReadBytes(paths_.backup);
    SQLite::Database(paths_.database, SQLite::OPEN_READWRITE).exec("DROP TABLE 历史记录");
    const fs::path crashed = root_ / "crashed.db";
    // The copy and its -journal are moved into place, so the damaged database looks as if it
    // crashed mid-update.
    testing::CopyMidTransaction(paths_.database, crashed);
    fs::rename(crashed, paths_.database);
    const fs::path journal = fs::path(paths_.database) += "-journal";
    fs::rename(fs::path(crashed) += "-journal", journal);
    dialogs_.answers = {true};

    Prepare();

    EXPECT_TRUE(ReadBytes(paths_.database) == good);
    // No journal is left beside the restored file to be applied to it later.
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(testing::IntegrityOk(paths_.database));
}

TEST_F(PrepareLotteryDbFileTest, AKillDuringTheBackupRefreshLeavesTheOldOrTheNewBackup) {
    const std::string old = ReadBytes(paths_.database);
    fs::copy_file(paths_.database, paths_.backup);
    // Ten times kTickets makes the copy long enough for a kill to land while the .partial file
    // exists.
    testing::AddTickets(paths_.database, 10 * kTickets);
    const std::string current = ReadBytes(paths_.database);
    const fs::path partial = fs::path(paths_.backup) += ".partial";

    bool killedMidCopy = false;
    // The kill is timed by the .partial file appearing and can miss. Up to 20 tries are made, and
    // after each miss the old backup is put back.
    for (int attempt = 0; attempt < 20 && !killedMidCopy; ++attempt) {
        killedMidCopy = testing::KillWhenFileAppears([&] { Prepare(); }, partial);
        const std::string backup = ReadBytes(paths_.backup);
        // Whether or not the kill landed, the backup is the old bytes or the new bytes in full,
        // never part of the copy.
        EXPECT_TRUE(backup == old || backup == current);
        if (!killedMidCopy) testing::WriteBytes(paths_.backup, old);
    }
    ASSERT_TRUE(killedMidCopy);
    EXPECT_TRUE(ReadBytes(paths_.backup) == old);

    // A later start completes the refresh and leaves no .partial file behind.
    Prepare();
    EXPECT_TRUE(ReadBytes(paths_.backup) == current);
    EXPECT_FALSE(fs::exists(partial));
}

TEST_F(PrepareLotteryDbFileTest, AKillDuringTheRestoreLeavesTheDamagedOrTheRestoredDatabase) {
    testing::AddTickets(paths_.database, 10 * kTickets);
    fs::copy_file(paths_.database, paths_.backup);
    const std::string good = ReadBytes(paths_.backup);
    SQLite::Database(paths_.database, SQLite::OPEN_READWRITE).exec("DROP TABLE 历史记录");
    const std::string damaged = ReadBytes(paths_.database);
    const fs::path partial = fs::path(paths_.database) += ".partial";

    // Each run answers yes to the restore question.
    const auto restore = [&] {
        dialogs_.answers = {true};
        Prepare();
    };
    bool killedMidCopy = false;
    for (int attempt = 0; attempt < 20 && !killedMidCopy; ++attempt) {
        killedMidCopy = testing::KillWhenFileAppears(restore, partial);
        const std::string database = ReadBytes(paths_.database);
        EXPECT_TRUE(database == damaged || database == good);
        if (!killedMidCopy) testing::WriteBytes(paths_.database, damaged);
    }
    ASSERT_TRUE(killedMidCopy);
    // A kill during the copy leaves the damaged database in place and the backup intact.
    EXPECT_TRUE(ReadBytes(paths_.database) == damaged);
    EXPECT_TRUE(ReadBytes(paths_.backup) == good);

    restore();
    EXPECT_TRUE(ReadBytes(paths_.database) == good);
    EXPECT_TRUE(ReadBytes(paths_.backup) == good);
    EXPECT_FALSE(fs::exists(partial));
}

TEST_F(PrepareLotteryDbFileTest, AnInterruptedUpdateIsRolledBackBeforeTheBackupIsTaken) {
    testing::AddTickets(paths_.database, kTickets);
    const fs::path crashed = root_ / "crashed.db";
    testing::CopyMidTransaction(paths_.database, crashed);
    // The check is only meaningful if the interrupted transaction changed the file on disk.
    ASSERT_TRUE(ReadBytes(crashed) != ReadBytes(paths_.database)) << "no page was spilled";
    fs::rename(crashed, paths_.database);
    fs::rename(fs::path(crashed) += "-journal", fs::path(paths_.database) += "-journal");

    Prepare();

    // The backup is checked the same way as the database, so it too has to hold the rolled-back
    // state.
    for (const fs::path& file : {paths_.database, paths_.backup}) {
        SQLite::Database db(file, SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM 日志表 WHERE 过滤标记 <> 0").getInt(), 0)
            << file;
        EXPECT_TRUE(testing::IntegrityOk(file)) << file;
    }
}

TEST_F(PrepareLotteryDbFileTest, TheJournalOfALostDatabaseIsNotAppliedToItsBackup) {
    // The backup from the previous start; later the database grew, crashed mid-update and
    // was lost, leaving its journal behind.
    testing::AddTickets(paths_.database, 3);
    fs::copy_file(paths_.database, paths_.backup);
    testing::AddTickets(paths_.database, kTickets);
    const fs::path lost = root_ / "lost.db";
    testing::CopyMidTransaction(paths_.database, lost);
    // Only the journal is moved next to the database path; the lost copy itself is not.
    fs::rename(fs::path(lost) += "-journal", fs::path(paths_.database) += "-journal");
    // With the database gone, the restore from backup must not pick up the orphaned journal.
    fs::remove(paths_.database);
    const std::string backup = ReadBytes(paths_.backup);

    Prepare();

    EXPECT_TRUE(ReadBytes(paths_.database) == backup);
    // Three tickets, the backup's count, not the state the journal belonged to.
    EXPECT_EQ(testing::TicketCount(paths_.database), 3);
}

TEST(CompactLotteryDbTest, DoesNothingWithoutADatabaseFile) {
    testing::TempFolder folder;
    // With no database there is nothing to compact, and no backup or temporary file may appear in
    // the folder.
    CompactLotteryDb(folder / "absent.db", true, folder / "absent.bak");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A disk without room for the backup refresh or the compaction (here a file size limit, as a
// full disk refuses the same writes) once made a sound database look damaged.
TEST_F(PrepareLotteryDbFileTest, AStartWithoutRoomForItsUpkeepKeepsBothFilesAndSaysSo) {
    LeaveMuchToReclaim();
    testing::WriteBytes(paths_.backup, "an older backup");
    const std::string database = testing::ReadBytes(paths_.database);
    // Half the database's size, so copying the whole database for the backup runs past the limit.
    const auto limit = static_cast<rlim_t>(database.size() / 2);

    // The start runs under the limit, and every dialog text is joined into said for comparison.
    const testing::LimitedRun run = testing::RunWithFileSizeLimit(limit, [this] {
        Prepare();
        std::string said;
        for (const std::string& text : dialogs_.Texts()) said += text;
        return said;
    });

    // The start completes instead of aborting, and the only text shown is kNoRoomForUpkeep.
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.said, kNoRoomForUpkeep);
    EXPECT_EQ(testing::ReadBytes(paths_.database), database);
    EXPECT_EQ(testing::ReadBytes(paths_.backup), "an older backup");
    EXPECT_FALSE(fs::exists(CompactTemp()));
}

}  // namespace
}  // namespace quorvex
