/*
 * Checks that a start deletes the files a compaction leaves in the private temp folder. These are
 * the compacted file and its -journal, -wal and -shm siblings. A start killed mid-compaction must
 * have its leftovers cleared by the next start, with no tickets lost. Planted leftovers must go
 * whether or not that start compacts, while other files in the folder stay.
 */
#include <gtest/gtest.h>

#include "StoreTestFiles.h"
#include "store/DbFiles.h"
#include "store/DeliveredSchema.h"
#include "store/PrivateTempDirectory.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

constexpr int kTickets = 20000;
// Keeping one ticket in ten, 2000 of 20000, frees most of the pages the tickets filled.
constexpr int kKept = kTickets / 10;

fs::path MadeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    return folder;
}

class CompactionLeftoversTest : public ::testing::Test {
  protected:
    // root_ is declared before paths_, so the temp folder exists before the data folder is made
    // inside it.
    CompactionLeftoversTest() : paths_(DataPaths::In(MadeFolder(root_ / "数据"), Settings{})) {}

    // An empty path would turn Compacted() into a path relative to the working directory, so each
    // test stops here instead.
    void SetUp() override { ASSERT_FALSE(privateFolder_.empty()); }

    // A database with most of its pages free, so the start compacts it.
    void MakeDatabaseWorthCompacting() {
        // The file is removed first, so every attempt in the kill loop starts from a fresh
        // database rather than from what a killed start left.
        fs::remove(paths_.database);
        CreateDeliveredDatabase(paths_.database);
        testing::AddTickets(paths_.database, kTickets);
        testing::KeepFirstTickets(paths_.database, kKept);
    }

    void Start() { PrepareLotteryDbFile(paths_, "missing", dialogs_); }

    fs::path Compacted(const char* suffix = "") const {
        // += appends the suffix to the file name itself, giving the sibling names SQLite uses for
        // its journal, WAL and shared-memory files.
        return fs::path(privateFolder_ / kCompactTempFileName) += suffix;
    }

    testing::TempFolder root_;
    DataPaths paths_;
    testing::ScopedTempDirectory tempDirectory_{MadeFolder(root_ / "tmp")};
    // It is declared after tempDirectory_, so it is computed only after that member has been
    // built.
    fs::path privateFolder_ = PrivateTempDirectory();
    testing::FakeDialogs dialogs_;
};

TEST_F(CompactionLeftoversTest, TheNextStartClearsWhatAKilledCompactionLeft) {
    const fs::path journal = Compacted("-journal");
    bool killedMidCompaction = false;
    for (int attempt = 0; attempt < 20 && !killedMidCompaction; ++attempt) {
        MakeDatabaseWorthCompacting();
        // The kill can miss the moment the journal exists, so this tries up to 20 times.
        killedMidCompaction = testing::KillWhenFileAppears([&] { Start(); }, journal);
    }
    ASSERT_TRUE(killedMidCompaction);
    ASSERT_TRUE(fs::exists(Compacted()));
    // New tickets take up the free pages, so this start finds nothing worth compacting and
    // no compaction of its own clears the old one's files on the way.
    testing::AddTickets(paths_.database, kTickets);

    Start();

    EXPECT_TRUE(fs::is_empty(privateFolder_));
    // 2000 tickets kept before the kill plus 20000 added gives 22000. The killed compaction must
    // not have cost the database a ticket.
    EXPECT_EQ(testing::TicketCount(paths_.database), kKept + kTickets);
    EXPECT_TRUE(testing::IntegrityOk(paths_.database));
}

TEST_F(CompactionLeftoversTest, EveryStartClearsTheCompactionsLeftoversAndNothingElse) {
    // This file is written once before both starts and must survive both.
    testing::WriteBytes(privateFolder_ / "other.tmp", "kept");
    for (const bool worthCompacting : {false, true}) {
        SCOPED_TRACE(worthCompacting ? "compacted" : "not compacted");
        if (worthCompacting)
            MakeDatabaseWorthCompacting();
        else
            CreateDeliveredDatabase(paths_.database);
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            testing::WriteBytes(Compacted(suffix), "left over");

        Start();

        // Every planted name must go, including those the start's own compaction would not have
        // made.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            EXPECT_FALSE(fs::exists(Compacted(suffix))) << suffix;
        EXPECT_EQ(testing::ReadBytes(privateFolder_ / "other.tmp"), "kept");
        EXPECT_TRUE(testing::IntegrityOk(paths_.database));
    }
}

}  // namespace
}  // namespace quorvex
