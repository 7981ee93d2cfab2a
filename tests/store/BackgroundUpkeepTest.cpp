#include "store/BackgroundUpkeep.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "StoreTestFiles.h"
#include "store/Connections.h"
#include "store/DbFiles.h"
#include "store/DeliveredSchema.h"
#include "store/UpkeepRecord.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using Kind = UpkeepOutcome::Kind;

constexpr int kTickets = 20000;

fs::path MadeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    return folder;
}

int HistoryRows(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM 历史记录").getInt();
}

// A folder as a session that changed the tickets leaves it: the last start's upkeep made the
// backup and its record, and the database has changed since.
class BackgroundUpkeepTest : public ::testing::Test {
  protected:
    BackgroundUpkeepTest() : paths_(DataPaths::In(MadeFolder(root_ / "数据"), Settings{})) {
        CreateDeliveredDatabase(paths_.database);
        testing::AddTickets(paths_.database, kTickets);
        PrepareLotteryDbFile(paths_, "missing", dialogs_);
        oldBackup_ = ReadBytes(paths_.backup);
        testing::AddTickets(paths_.database, kTickets);
    }

    // The start before the window: the tables only, the rest left to the upkeep.
    void StartBesideWindow() {
        ASSERT_EQ(PrepareLotteryDbFile(paths_, "missing", dialogs_, UpkeepTiming::BesideWindow),
                  DbPreparation::Deferred);
    }

    fs::path Copy() const { return fs::path(paths_.backup) += ".partial"; }

    // The upkeep done to its end: the backup holds the database and the record vouches for it.
    void ExpectUpkept() {
        EXPECT_EQ(testing::TicketCount(paths_.backup), testing::TicketCount(paths_.database));
        EXPECT_TRUE(testing::IntegrityOk(paths_.backup));
        EXPECT_TRUE(UpkeepStillHolds(paths_));
        EXPECT_FALSE(fs::exists(Copy()));
    }

    testing::TempFolder root_;
    const DataPaths paths_;
    testing::FakeDialogs dialogs_;
    std::string oldBackup_;
};

TEST_F(BackgroundUpkeepTest, RefreshesTheBackupBesideTheWindowAndRecordsIt) {
    StartBesideWindow();
    EXPECT_FALSE(UpkeepStillHolds(paths_));

    BackgroundUpkeep upkeep(paths_);

    EXPECT_EQ(upkeep.Wait().kind, Kind::Done);
    EXPECT_EQ(testing::TicketCount(paths_.backup), 2 * kTickets);
    ExpectUpkept();
    EXPECT_TRUE(dialogs_.shown.empty());
}

// Bit rot in a page no start reads: only the check of every page finds it.
TEST_F(BackgroundUpkeepTest, ADamagedPageIsFoundBeforeTheBackupIsTouched) {
    testing::DamagePage(paths_.database, testing::PageCount(paths_.database) - 1);
    StartBesideWindow();

    const UpkeepOutcome outcome = BackgroundUpkeep(paths_).Wait();

    EXPECT_EQ(outcome.kind, Kind::Damaged);
    EXPECT_EQ(outcome.detail, "数据库内部结构已损坏");
    EXPECT_TRUE(ReadBytes(paths_.backup) == oldBackup_);
    EXPECT_FALSE(UpkeepStillHolds(paths_));
    EXPECT_FALSE(fs::exists(Copy()));
}

// Killed (the process ends on the spot), failing (an error thrown) or asked to stop (a write
// of the window waits) as each phase begins, and killed halfway through writing the copy: the
// database is as it was, the backup is whole, no record vouches for anything, and the next
// upkeep does it all. A stop asked for during the check or the copy cuts them short.
TEST_F(BackgroundUpkeepTest, AnUpkeepCutOffAnywhereLeavesFilesTheNextOneFinishes) {
    struct Case {
        UpkeepPhase phase;
        bool backupRefreshed;  // the phases after the copy took the backup's place
    };
    const Case cases[] = {{UpkeepPhase::Check, false},
                          {UpkeepPhase::Backup, false},
                          {UpkeepPhase::Replace, false},
                          {UpkeepPhase::Record, true}};
    StartBesideWindow();
    const std::string database = ReadBytes(paths_.database);
    const auto expectCutOff = [&](bool backupRefreshed, const std::string& how) {
        SCOPED_TRACE(how);
        EXPECT_TRUE(ReadBytes(paths_.database) == database);
        EXPECT_TRUE(testing::IntegrityOk(paths_.backup));
        if (backupRefreshed)
            EXPECT_EQ(testing::TicketCount(paths_.backup), 2 * kTickets);
        else
            EXPECT_TRUE(ReadBytes(paths_.backup) == oldBackup_);
        EXPECT_FALSE(UpkeepStillHolds(paths_));
    };
    for (const Case& c : cases) {
        const std::string phase = std::to_string(static_cast<int>(c.phase));
        const int status = testing::RunInChild([&] {
            RunUpkeep(paths_, [&](UpkeepPhase now) {
                if (now == c.phase) _exit(7);
            });
            return 0;
        });
        EXPECT_EQ(status, 7) << phase;
        expectCutOff(c.backupRefreshed, "killed at phase " + phase);

        const UpkeepOutcome failed = RunUpkeep(paths_, [&](UpkeepPhase now) {
            if (now == c.phase) throw std::runtime_error("injected");
        });
        EXPECT_EQ(failed.kind, Kind::Failed) << phase;
        EXPECT_FALSE(fs::exists(Copy())) << phase;
        expectCutOff(c.backupRefreshed, "failing at phase " + phase);
        testing::WriteBytes(paths_.backup, oldBackup_);

        std::atomic<bool> abandon = false;
        const UpkeepOutcome abandoned = RunUpkeep(
            paths_, [&](UpkeepPhase now) { abandon = abandon || now == c.phase; }, &abandon);
        EXPECT_EQ(abandoned.kind, Kind::Abandoned) << phase;
        EXPECT_FALSE(fs::exists(Copy())) << phase;
        expectCutOff(c.backupRefreshed, "abandoned at phase " + phase);
        testing::WriteBytes(paths_.backup, oldBackup_);
    }

    bool killedMidCopy = false;
    for (int attempt = 0; attempt < 20 && !killedMidCopy; ++attempt) {
        killedMidCopy = testing::KillWhenFileAppears([&] { RunUpkeep(paths_); }, Copy());
        if (!killedMidCopy) {
            testing::WriteBytes(paths_.backup, oldBackup_);
            ForgetUpkeep(paths_);
        }
    }
    ASSERT_TRUE(killedMidCopy);
    expectCutOff(false, "killed while copying");

    EXPECT_EQ(RunUpkeep(paths_).kind, Kind::Done);
    ExpectUpkept();
}

// The window's connection writes while the upkeep holds its read: the upkeep is asked to stop
// and lets the read go at once, the write succeeds, the backup stays as it was and no record
// vouches for it; the next upkeep copies the write.
TEST_F(BackgroundUpkeepTest, AWriteOfTheWindowStopsTheUpkeepAndIsNeverLost) {
    constexpr int kBatch = 50;
    StartBesideWindow();
    const auto main = OpenMainConnection(BuildDbConnectionString(paths_));
    std::atomic<bool> reading = false;
    std::atomic<bool> written = false;
    const auto holdTheRead = [&](UpkeepPhase phase) {
        if (phase != UpkeepPhase::Backup) return;
        reading = true;
        // Long enough for the write below to reach its commit while the read is held.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(written);
    };
    BackgroundUpkeep upkeep(paths_, holdTheRead);
    while (!reading) std::this_thread::yield();

    SQLite::Statement insert(*main, "INSERT INTO 历史记录 (总期数) VALUES (?)");
    main->exec("BEGIN");
    for (int issue = 2024001; issue < 2024001 + kBatch; ++issue) {
        insert.bind(1, issue);
        insert.exec();
        insert.reset();
    }
    EXPECT_NO_THROW(main->exec("COMMIT"));
    written = true;

    EXPECT_EQ(upkeep.Wait().kind, Kind::Abandoned);
    EXPECT_FALSE(UpkeepRunningBeside());
    EXPECT_EQ(HistoryRows(paths_.database), kBatch);
    EXPECT_TRUE(ReadBytes(paths_.backup) == oldBackup_);
    EXPECT_FALSE(fs::exists(Copy()));
    EXPECT_TRUE(testing::IntegrityOk(paths_.backup));
    EXPECT_FALSE(UpkeepStillHolds(paths_));

    // Once nothing writes, the next upkeep copies the write and records it.
    EXPECT_EQ(RunUpkeep(paths_).kind, Kind::Done);
    EXPECT_EQ(HistoryRows(paths_.backup), kBatch);
    ExpectUpkept();
}

}  // namespace
}  // namespace quorvex
