#include <gtest/gtest.h>

#include "pipeline/ProperTicketsMemo.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

constexpr const char* kDamagedRow =
    "INSERT INTO 日志表 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记) "
    "VALUES (2026001,7,6,5,4,3,2,1,0)";

TEST(ProperTicketsMemoTest, KnowsWhatWasFoundUntilAnotherConnectionCommits) {
    TestDatabase database;
    SQLite::Database& db = database.db();
    ProperTicketsMemo memo;
    EXPECT_FALSE(memo.KnownProper(db, 2026001));

    memo.NoteProper(db, 2026001);
    EXPECT_TRUE(memo.KnownProper(db, 2026001));
    EXPECT_FALSE(memo.KnownProper(db, 2026002));
    EXPECT_FALSE(memo.KnownProper(db, std::nullopt));
    // The program's own writes are proper tickets: the finding stands.
    db.exec("DELETE FROM 日志表");
    EXPECT_TRUE(memo.KnownProper(db, 2026001));

    memo.NoteProper(db, std::nullopt);
    EXPECT_TRUE(memo.KnownProper(db, 2026002));
    EXPECT_TRUE(memo.KnownProper(db, std::nullopt));

    // Another program writes a row: nothing is known any more.
    SQLite::Database other(database.file(), SQLite::OPEN_READWRITE);
    other.exec(kDamagedRow);
    EXPECT_FALSE(memo.KnownProper(db, std::nullopt));
    EXPECT_FALSE(memo.KnownProper(db, 2026001));

    // A finding made afresh holds again, about what was found only.
    memo.NoteProper(db, 2026002);
    EXPECT_TRUE(memo.KnownProper(db, 2026002));
    EXPECT_FALSE(memo.KnownProper(db, 2026001));
}

TEST(ProperTicketsMemoTest, AFindingIsAboutTheConnectionItWasMadeOn) {
    TestDatabase database;
    ProperTicketsMemo memo;
    memo.NoteProper(database.db(), std::nullopt);
    SQLite::Database reopened(database.file(), SQLite::OPEN_READWRITE);
    EXPECT_FALSE(memo.KnownProper(reopened, std::nullopt));
}

}  // namespace
}  // namespace quorvex
