/*
 * Tests the database check and the start-up preparation on two cases: a file with extras of its
 * own, and a file that cannot be written. The first test adds a table and a column that the
 * delivered schema lacks. It expects CheckLotteryDb to report the file's real page count with no
 * free pages, rather than rejecting the file. The second runs PrepareLotteryDbFile in a child
 * process against a file with read-only permission bits. It expects a ReadOnlyData exception
 * naming the file, unchanged bytes and no backup.
 */
#include "store/DbCheck.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "StoreTestFiles.h"
#include "store/DbFiles.h"
#include "store/DeliveredSchema.h"
#include "store/ReadOnlyData.h"
#include "support/FakeDialogs.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

TEST(DbCheckTest, TablesAndColumnsOfTheirOwnDoNotCountAsDamage) {
    testing::TempFolder folder;
    const fs::path database = folder / "quorvex.db";
    CreateDeliveredDatabase(database);
    testing::AddTickets(database, 100);
    {
        SQLite::Database db(database, SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE 我的笔记 (内容 TEXT)");
        db.exec("ALTER TABLE 历史记录 ADD COLUMN 备注 TEXT");
    }

    const DbPageUsage usage = CheckLotteryDb(database, DbAccess::ReadWrite);

    // A page count of zero would mean the check rejected the file, so matching the file's own
    // count shows the extra table and column were accepted.
    EXPECT_EQ(usage.pageCount, testing::PageCount(database));
    EXPECT_EQ(usage.freePages, 0);
}

// A plain user, since root writes whatever the permission bits say.
TEST(DbCheckTest, ADatabaseThatCannotBeWrittenIsToldAsSuch) {
    testing::TempFolder folder;
    const DataPaths paths = DataPaths::In(folder.path(), Settings{});
    CreateDeliveredDatabase(paths.database);
    // The folder stays open to everyone, so only the file's own permission bits stand in the way
    // of writing.
    fs::permissions(paths.folder, fs::perms::all);
    fs::permissions(paths.database,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const testing::ScopedReachable reachable(paths.folder);
    const std::string before = testing::ReadBytes(paths.database);
    const std::string expected =
        "数据文件“" + paths.database.string() + "”是只读的,无法写入数据,即将退出！";

    // The child reports through its status: 0 when the exception text matches, 1 when the check
    // itself already failed, 2 for a different text, and 3 when nothing was thrown.
    const int status = testing::RunInChild(
        [&] {
            if (CheckLotteryDb(paths.database, DbAccess::ReadOnly).pageCount == 0) return 1;
            try {
                testing::FakeDialogs dialogs;
                PrepareLotteryDbFile(paths, "", dialogs);
            } catch (const ReadOnlyData& readOnly) {
                return readOnly.what() == expected ? 0 : 2;
            }
            return 3;
        },
        true);

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(testing::ReadBytes(paths.database) == before);
    EXPECT_FALSE(fs::exists(paths.backup));
}

}  // namespace
}  // namespace quorvex
