/*
 * Tests SetConditionRange and DescribeCondition on 参数表. As the tests read it, each key there is
 * condition×1000 + value, and 值 marks whether that value is allowed. Replace leaves exactly the
 * range allowed, while Add keeps what was allowed before. A range is clipped to the rows that
 * exist and never reaches another condition's block. A refused range leaves the table unchanged. A
 * description joins runs and single values with 或 and gives empty text when nothing is allowed.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <limits>
#include <map>

#include "filters/ConditionStorage.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

// Bounds one step past the 32-bit range must be refused in both directions.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Snapshots the whole table, so a refused call can be shown to change no row.
std::map<std::int64_t, int> ParamTable(SQLite::Database& db) {
    std::map<std::int64_t, int> rows;
    SQLite::Statement query(db, "select 参数,值 from 参数表");
    while (query.executeStep()) rows[query.getColumn(0).getInt64()] = query.getColumn(1).getInt();
    return rows;
}

class ConditionStorageTest : public ::testing::Test {
  protected:
    bool Set(int n, std::int64_t lower, std::int64_t upper, RangeMode mode) {
        return SetConditionRange(database.db(), n, lower, upper, mode, yield);
    }
    std::string Describe(int n) { return DescribeCondition(database.db(), n); }

    TestDatabase database;
    NoYield yield;
};

// Condition 1 spans 28 = 1+…+7 up to 224 = 29+…+35.
TEST_F(ConditionStorageTest, DeliveredSettingAllowsEachWholeDomain) {
    EXPECT_EQ(Describe(1), "28≤值≤224");
    EXPECT_EQ(Describe(4), "6≤值≤21");
    EXPECT_EQ(Describe(7), "0≤值≤70");
    EXPECT_EQ(Describe(15), "0≤值≤7");
}

TEST_F(ConditionStorageTest, ReplaceLeavesExactlyTheRangeAllowed) {
    ASSERT_TRUE(Set(1, 150, 160, RangeMode::Replace));
    ASSERT_TRUE(Set(1, 100, 180, RangeMode::Replace));
    EXPECT_EQ(Describe(1), "100≤值≤180");
    // Every stored value of condition 1 is checked, so nothing of the earlier 150..160 survives
    // outside 100..180.
    for (const auto& [key, allowed] : ParamTable(database.db())) {
        if (key / 1000 != 1) continue;
        const std::int64_t value = key % 1000;
        EXPECT_EQ(allowed, value >= 100 && value <= 180 ? 1 : 0) << value;
    }
}

TEST_F(ConditionStorageTest, AddKeepsWhatWasAllowed) {
    ASSERT_TRUE(Set(3, 5, 7, RangeMode::Replace));
    ASSERT_TRUE(Set(3, 3, 3, RangeMode::Add));
    EXPECT_EQ(Describe(3), "3 或 5≤值≤7");
    ASSERT_TRUE(Set(3, 0, 0, RangeMode::Add));
    EXPECT_EQ(Describe(3), "0 或 3 或 5≤值≤7");
}

// Only stored values are set: 0..300 leaves 28..224 allowed, and 5..9 on condition 8, whose values
// stop at 6, gives 5..6.
TEST_F(ConditionStorageTest, RangesReachingBeyondTheDomainSetOnlyStoredValues) {
    ASSERT_TRUE(Set(1, 0, 300, RangeMode::Replace));
    EXPECT_EQ(Describe(1), "28≤值≤224");
    ASSERT_TRUE(Set(8, 5, 9, RangeMode::Replace));
    EXPECT_EQ(Describe(8), "5≤值≤6");
    ASSERT_TRUE(Set(5, 0, 0, RangeMode::Replace));
    EXPECT_EQ(Describe(5), "0");
}

TEST_F(ConditionStorageTest, BoundsOutsideTheBlockNeverTouchAnotherCondition) {
    ASSERT_TRUE(Set(2, 10, 12, RangeMode::Replace));
    ASSERT_TRUE(Set(4, 8, 9, RangeMode::Replace));
    // Unrestricted, these would reach the keys of conditions 2 and 4.
    ASSERT_TRUE(Set(3, -995, 2, RangeMode::Replace));
    ASSERT_TRUE(Set(3, 6, 1500, RangeMode::Add));
    ASSERT_TRUE(Set(1, 0, 1500, RangeMode::Replace));
    EXPECT_EQ(Describe(2), "10≤值≤12");
    EXPECT_EQ(Describe(4), "8≤值≤9");
    EXPECT_EQ(Describe(3), "0≤值≤2 或 6≤值≤7");
    EXPECT_EQ(Describe(1), "28≤值≤224");
}

TEST_F(ConditionStorageTest, RefusedRangesChangeNothing) {
    ASSERT_TRUE(Set(1, 100, 180, RangeMode::Replace));
    ASSERT_TRUE(Set(4, 13, 19, RangeMode::Replace));
    const std::map<std::int64_t, int> before = ParamTable(database.db());
    struct Refused {
        const char* name;
        int n;
        std::int64_t lower;
        std::int64_t upper;
    };
    // A range touching no stored value is refused, e.g. 0..27 below condition 1's 28, while one
    // only partly outside is clipped instead.
    const Refused cases[] = {
        {"LowerAboveUpper", 1, 200, 100},
        {"OutsideTheDomain", 4, 30, 40},
        {"BelowTheDomain", 1, 0, 27},
        {"BeyondTheBlock", 1, 1000, 2000},
        {"UpperBeyond32Bits", 1, 100, kInt32Max + 1},
        {"LowerBeyond32Bits", 1, kInt32Min - 1, 150},
    };
    for (const Refused& c : cases) {
        for (RangeMode mode : {RangeMode::Replace, RangeMode::Add}) {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(Set(c.n, c.lower, c.upper, mode));
            EXPECT_EQ(ParamTable(database.db()), before);
        }
    }
    EXPECT_EQ(Describe(1), "100≤值≤180");
}

TEST_F(ConditionStorageTest, NothingAllowedOrNoRowsDescribesAsEmptyText) {
    // With every 值 at 0 the description is empty; with no rows the description is empty and Set is
    // refused.
    database.db().exec("update 参数表 set 值=0 where 参数>=6000 and 参数<7000");
    EXPECT_EQ(Describe(6), "");
    database.db().exec("delete from 参数表 where 参数>=13000 and 参数<14000");
    EXPECT_EQ(Describe(13), "");
    EXPECT_FALSE(Set(13, 0, 7, RangeMode::Replace));
}

TEST_F(ConditionStorageTest, RunsEndBelowTheFirstValueNotAllowed) {
    // Any 值 above 0 allows its value; a run still open at the last row ends at that row.
    database.db().exec("update 参数表 set 值=0 where 参数>=7000 and 参数<7071");
    database.db().exec("update 参数表 set 值=2 where 参数 in (7001,7002,7070)");
    database.db().exec("update 参数表 set 值=-1 where 参数=7003");
    EXPECT_EQ(Describe(7), "1≤值≤2 或 70");
}

}  // namespace
}  // namespace quorvex
