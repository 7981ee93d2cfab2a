/*
 * Tests how 号码分布 in a separate distribution database is rebuilt from the completed draws of 历史记录.
 * The fixture creates the database file in a temporary folder and opens it with
 * OpenMainConnection. Rebuild copies the history connection's draws into it. DistributionRows
 * reads rows back as column-to-text maps that leave out null columns, so a test compares only the
 * filled cells. Other tests cover where CreateDistributionDb puts its default file and what it
 * replaces.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "history/DistributionDb.h"
#include "model/Numbers.h"
#include "store/Connections.h"
#include "support/ScopedTempDirectory.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TempFolder;
using testing::TestDatabase;

// Every row of 号码分布 in stored order, each as its non-null columns (name -> text).
std::vector<std::map<std::string, std::string>> DistributionRows(SQLite::Database& db) {
    // SELECT * means the map keys follow whatever columns the table has.
    SQLite::Statement query(db, "SELECT * FROM 号码分布");
    std::vector<std::map<std::string, std::string>> rows;
    while (query.executeStep()) {
        std::map<std::string, std::string> row;
        for (int i = 0; i < query.getColumnCount(); ++i)
            if (!query.getColumn(i).isNull())
                row[query.getColumnName(i)] = query.getColumn(i).getString();
        rows.push_back(row);
    }
    return rows;
}

struct Distribution : ::testing::Test {
    TestDatabase history;
    TempFolder folder;
    // Members are set up in declaration order. The folder exists before the file is created in it,
    // and the file exists before the connection opens it.
    std::filesystem::path path = CreateDistributionDb(folder / "distribution.tmp");
    std::unique_ptr<SQLite::Database> db =
        OpenMainConnection(BuildDistributionConnectionString(path));

    void Rebuild() { RebuildDistribution(history.db(), *db); }
    std::vector<std::map<std::string, std::string>> Rows() { return DistributionRows(*db); }
};

// That makes 73 columns: the issue, one column per number 01..35, one T column per special number,
// 已完成 and ID. All are TEXT except ID, and the new table has no rows.
TEST_F(Distribution, TheTableHasTheColumnsInOrder) {
    std::vector<std::string> expected = {"总期数 TEXT"};
    for (int n = 1; n <= 35; ++n) expected.push_back(TwoDigits(n) + " TEXT");
    for (int n = 1; n <= 35; ++n) expected.push_back(TwoDigits(n) + "T TEXT");
    expected.push_back("已完成 TEXT");
    expected.push_back("ID INTEGER");

    SQLite::Statement columns(*db, "PRAGMA table_info(号码分布)");
    std::vector<std::string> actual;
    while (columns.executeStep())
        actual.push_back(columns.getColumn("name").getString() + " " +
                         columns.getColumn("type").getString());
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(Rows().empty());
}

// Each drawn number's column holds that number, the special number goes in its T column, and ID
// repeats the issue. Cells are stored as text, except ID, which is an integer.
TEST_F(Distribution, ADrawMarksItsNumbersAndItsSpecialNumber) {
    history.AddDraw(2006042, {3, 8, 15, 21, 26, 30, 35}, 12);
    Rebuild();

    const std::map<std::string, std::string> expected = {
        {"总期数", "2006042"}, {"03", "3"},  {"08", "8"},  {"15", "15"},  {"21", "21"},
        {"26", "26"},          {"30", "30"}, {"35", "35"}, {"12T", "12"}, {"ID", "2006042"}};
    EXPECT_EQ(Rows(), (std::vector{expected}));
    EXPECT_EQ(db->execAndGet("SELECT typeof(\"03\") || typeof(总期数) || typeof(ID) FROM 号码分布")
                  .getString(),
              "texttextinteger");
}

// Draws marked 'N' or NULL in 已完成 are left out. The rest come in issue order, not insertion order.
TEST_F(Distribution, OnlyCompletedDrawsInIssueOrder) {
    history.AddDraw(2006043, {1, 2, 3, 4, 5, 6, 7}, 8);
    history.AddDraw(2006041, {1, 2, 3, 4, 5, 6, 7}, 8);
    history.AddDraw(2006042, {1, 2, 3, 4, 5, 6, 7}, 8);
    history.db().exec("UPDATE 历史记录 SET 已完成='N' WHERE 总期数=2006042");
    history.AddDraw(2006044, {1, 2, 3, 4, 5, 6, 7}, 8);
    history.db().exec("UPDATE 历史记录 SET 已完成=NULL WHERE 总期数=2006044");
    Rebuild();

    std::vector<std::string> issues;
    for (const auto& row : Rows()) issues.push_back(row.at("总期数"));
    EXPECT_EQ(issues, (std::vector<std::string>{"2006041", "2006043"}));
}

// Shown as stored, never wrapped, so the player can find the row to remove it.
TEST_F(Distribution, ADamagedIssueIsCopiedAsStored) {
    // 3000000000 does not fit in 32 bits and -5 is negative. Both are copied unchanged into 总期数
    // and ID and are sorted with the normal issue.
    history.AddDraw(2006042, {1, 2, 3, 4, 5, 6, 7}, 8);
    for (const char* issue : {"3000000000", "-5"})
        history.db().exec(std::string("INSERT INTO 历史记录 (总期数,号码1,已完成) VALUES (") +
                          issue + ",1,'Y')");
    Rebuild();

    std::vector<std::pair<std::string, std::string>> issues;
    for (const auto& row : Rows()) issues.emplace_back(row.at("总期数"), row.at("ID"));
    EXPECT_EQ(issues, (std::vector<std::pair<std::string, std::string>>{
                          {"-5", "-5"}, {"2006042", "2006042"}, {"3000000000", "3000000000"}}));
}

// With the special number and 号码7 both null, the row holds only the issue, six numbers and ID.
TEST_F(Distribution, ANullSpecialNumberFillsNoSpecialColumn) {
    history.AddDraw(2006042, {3, 8, 15, 21, 26, 30, 35}, 12);
    history.db().exec("UPDATE 历史记录 SET 特别号=NULL, 号码7=NULL");
    Rebuild();

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 8u);  // 总期数, six numbers, ID
    EXPECT_EQ(rows[0].count("12T"), 0u);
    EXPECT_EQ(rows[0].count("35"), 0u);
}

// A rebuild clears the earlier rows even when no draws replace them.
TEST_F(Distribution, AnEmptyHistoryEmptiesTheTable) {
    history.AddDraw(2006042, {3, 8, 15, 21, 26, 30, 35}, 12);
    Rebuild();
    history.db().exec("DELETE FROM 历史记录");
    Rebuild();
    EXPECT_TRUE(Rows().empty());
}

// Rebuilding replaces the rows instead of adding to them.
TEST_F(Distribution, RebuildingAgainGivesTheSameRows) {
    history.AddDraw(2006041, {1, 2, 3, 4, 5, 6, 7}, 8);
    history.AddDraw(2006042, {3, 8, 15, 21, 26, 30, 35}, 12);
    Rebuild();
    const auto once = Rows();
    Rebuild();
    EXPECT_EQ(Rows(), once);
    EXPECT_EQ(once.size(), 2u);
}

// Number 36 has no column, so the rebuild stops at that draw. The row already written for 2006041
// stays, 2006043 gets no row, and no transaction is left open on the connection.
TEST_F(Distribution, ANumberOutsideTheColumnsEndsTheRebuildKeepingEarlierRows) {
    history.AddDraw(2006041, {1, 2, 3, 4, 5, 6, 7}, 8);
    history.AddDraw(2006042, {3, 8, 15, 21, 26, 30, 36}, 12);
    history.AddDraw(2006043, {1, 2, 3, 4, 5, 6, 7}, 8);
    Rebuild();

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("总期数"), "2006041");
    EXPECT_TRUE(sqlite3_get_autocommit(db->getHandle())) << "a transaction was left open";
}

// With the temporary directory pointed at the test folder, the default file lives in a per-user
// subfolder named from the uid. A stale database with a row, and a stale journal beside it, are
// replaced: the journal is gone, and the new table is empty with 73 columns.
TEST(CreateDistributionDbTest, ReplacesTheFileLeftByAnEarlierRun) {
    TempFolder folder;
    const testing::ScopedTempDirectory temporaryDirectory(folder.path());
    const auto own = folder / ("quorvex-" + std::to_string(getuid()));
    std::filesystem::create_directory(own);
    std::filesystem::permissions(own, std::filesystem::perms::owner_all);
    const auto oldFile = own / kDistributionFileName;
    {
        SQLite::Database old(oldFile, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec("CREATE TABLE 号码分布 (总期数 TEXT)");
        old.exec("INSERT INTO 号码分布 VALUES ('2006001')");
    }
    const auto oldJournal = own / (std::string(kDistributionFileName) + "-journal");
    std::ofstream(oldJournal) << "stale";
    // Another user's file of the same name in the shared folder is neither removed nor used.
    const auto shared = folder / kDistributionFileName;
    std::ofstream(shared) << "another user's";

    const std::filesystem::path path = CreateDistributionDb();

    EXPECT_EQ(path, oldFile);
    EXPECT_FALSE(std::filesystem::exists(oldJournal));
    EXPECT_EQ(std::filesystem::file_size(shared), std::string("another user's").size());
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM 号码分布").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM pragma_table_info('号码分布')").getInt(), 73);
}

// A given path must not exist yet. Calling again on the file just made throws instead of deleting
// it.
TEST(CreateDistributionDbTest, AGivenPathIsNeverDeleted) {
    TempFolder folder;
    const auto path = CreateDistributionDb(folder / "kept.tmp");
    EXPECT_THROW(CreateDistributionDb(path), SQLite::Exception);
}

}  // namespace
}  // namespace quorvex
