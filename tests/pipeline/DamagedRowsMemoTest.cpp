#include <gtest/gtest.h>

#include "pipeline/DamagedRowsMemo.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

constexpr const char* kDamagedRow =
    "INSERT INTO 日志表 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记) "
    "VALUES (2026001,7,6,5,4,3,2,1,0)";

TEST(DamagedRowsMemoTest, KnowsWhatThePlayerKeptUntilAnotherConnectionCommits) {
    TestDatabase database;
    SQLite::Database& db = database.db();
    DamagedRowsMemo memo;
    EXPECT_FALSE(memo.Kept(db, 2026001, 1));

    memo.NoteKept(db, 2026001, 1);
    EXPECT_TRUE(memo.Kept(db, 2026001, 1));
    EXPECT_FALSE(memo.Kept(db, 2026001, 2));  // more rows than the player saw
    EXPECT_FALSE(memo.Kept(db, 2026002, 1));
    EXPECT_FALSE(memo.Kept(db, std::nullopt, 1));
    // The program's own writes hold no damaged row: the choice stands.
    db.exec("DELETE FROM 日志表 WHERE 总期数=2026002");
    EXPECT_TRUE(memo.Kept(db, 2026001, 1));

    memo.NoteKept(db, std::nullopt, 3);
    EXPECT_TRUE(memo.Kept(db, std::nullopt, 3));
    EXPECT_TRUE(memo.Kept(db, 2026001, 1));

    // Another program writes a row: nothing is known any more.
    SQLite::Database other(database.file(), SQLite::OPEN_READWRITE);
    other.exec(kDamagedRow);
    EXPECT_FALSE(memo.Kept(db, std::nullopt, 3));
    EXPECT_FALSE(memo.Kept(db, 2026001, 1));

    // A choice made afresh holds again, about what it was made on only.
    memo.NoteKept(db, 2026001, 2);
    EXPECT_TRUE(memo.Kept(db, 2026001, 2));
    EXPECT_FALSE(memo.Kept(db, std::nullopt, 3));
}

TEST(DamagedRowsMemoTest, AChoiceIsAboutTheConnectionItWasMadeOn) {
    TestDatabase database;
    DamagedRowsMemo memo;
    memo.NoteKept(database.db(), std::nullopt, 1);
    SQLite::Database reopened(database.file(), SQLite::OPEN_READWRITE);
    EXPECT_FALSE(memo.Kept(reopened, std::nullopt, 1));
}

}  // namespace
}  // namespace quorvex
