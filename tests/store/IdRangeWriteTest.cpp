#include "store/IdRangeWrite.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "store/ScopedSavepoint.h"
#include "store/StopCut.h"
#include "support/StopAtPump.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::StopAtPump;
using testing::TestDatabase;

// Three issues in ID blocks of their own, the way each 初始化 writes one, with a gap of IDs
// between the blocks and marks that differ from row to row.
void FillTickets(SQLite::Database& db) {
    SQLite::Transaction all(db);
    SQLite::Statement insert(db,
                             "INSERT INTO 日志表 (ID,序号,总期数,号码1,过滤标记,缩水标记) "
                             "VALUES (?,?,?,?,?,?)");
    const std::vector<std::pair<int, int>> blocks = {{2026001, 1}, {2026002, 30001}, {2026001, 70001}};
    for (const auto& [issue, first] : blocks)
        for (int r = 0; r < 20000; ++r) {
            insert.bind(1, first + r);
            insert.bind(2, r + 1);
            insert.bind(3, issue);
            insert.bind(4, 1 + r % 29);
            insert.bind(5, r % 3 == 0 ? -1 : 1);
            insert.bind(6, r % 5 == 0 ? -1 : 6);
            insert.exec();
            insert.reset();
        }
    all.commit();
}

std::string Table(SQLite::Database& db) {
    return db
        .execAndGet("SELECT IFNULL(group_concat(r,';'),'') FROM (SELECT ID||','||序号||','||"
                    "总期数||','||过滤标记||','||缩水标记 AS r FROM 日志表 ORDER BY ID)")
        .getString();
}

struct RangeCase {
    const char* head;
    const char* where;
};

// The write range by range leaves exactly the rows the single statement leaves, and gives
// the window its turns between the ranges.
TEST(IdRangeWriteTest, WritesTheRowsTheSingleStatementWrites) {
    const std::vector<RangeCase> cases = {
        {"DELETE FROM 日志表", "缩水标记<0 AND 总期数=2026001"},
        {"DELETE FROM 日志表", "总期数=2026002"},
        {"UPDATE 日志表 SET 缩水标记=7", "总期数=2026001"},
        {"UPDATE 日志表 SET 序号=序号+1,过滤标记=1", "过滤标记<0"},
        {"DELETE FROM 日志表", ""},
    };
    for (const RangeCase& c : cases) {
        TestDatabase ranged;
        TestDatabase single;
        FillTickets(ranged.db());
        FillTickets(single.db());
        StopAtPump yield;
        WriteByIdRanges(ranged.db(), yield, c.head, c.where);
        single.db().exec(std::string(c.head) + (*c.where ? std::string(" WHERE ") + c.where : ""));
        EXPECT_EQ(Table(ranged.db()), Table(single.db())) << c.head << " " << c.where;
    }
}

TEST(IdRangeWriteTest, TheWindowHasATurnBetweenRanges) {
    TestDatabase data;
    FillTickets(data.db());
    // A pump that never stops, counting its calls.
    class Counting final : public Yield {
      public:
        int pumps = 0;
        bool Pump() override {
            ++pumps;
            return false;
        }
    } yield;
    WriteByIdRanges(data.db(), yield, "UPDATE 日志表 SET 精选标记=1", "");
    // 90,000 IDs never fit the first range.
    EXPECT_GE(yield.pumps, 2);
    EXPECT_EQ(data.db().execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 精选标记=1").getInt(), 60000);
}

// A stop where it may cut the write ends it as the engine ends an interrupted write: the
// whole transaction rolled back, the step's own writes before it too. Elsewhere the write
// goes on to its end.
TEST(IdRangeWriteTest, AStopBetweenRangesEndsTheWriteAsAnInterruptOnlyWhereItMayCutIt) {
    for (const bool cut : {true, false}) {
        TestDatabase data;
        FillTickets(data.db());
        SQLite::Database& db = data.db();
        const std::string before = Table(db);
        ScopedSavepoint step(db, "step");
        db.exec("UPDATE 日志表 SET 基本号中=3 WHERE ID=30001");  // the step's own write
        StopAtPump yield;
        yield.stopAt = 1;
        if (cut) {
            const StopCutsStatements scope(db);
            try {
                WriteByIdRanges(db, yield, "DELETE FROM 日志表", "总期数=2026001");
                ADD_FAILURE() << "the stop was not taken";
            } catch (const SQLite::Exception& failure) {
                EXPECT_TRUE(CutByStop(failure));
            }
            EXPECT_EQ(Table(db), before);
            EXPECT_NE(sqlite3_get_autocommit(db.getHandle()), 0);
            EXPECT_EQ(db.execAndGet("SELECT IFNULL(基本号中,0) FROM 日志表 WHERE ID=30001").getInt(),
                      0);
        } else {
            WriteByIdRanges(db, yield, "DELETE FROM 日志表", "总期数=2026001");
            EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM 日志表").getInt(), 20000);
            // The caller's transaction is still open, its own write kept.
            EXPECT_EQ(db.execAndGet("SELECT 基本号中 FROM 日志表 WHERE ID=30001").getInt(), 3);
            step.Release();
        }
    }
}

}  // namespace
}  // namespace quorvex
