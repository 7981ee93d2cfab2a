/*
 * Tests how the three custom-zone count columns of 历史记录 are counted again from the zone letters
 * held in memory, and how those letters are saved with them. Each test sets letters in a
 * NumberZones loaded from a TestDatabase and adds draws. It then calls RecountCustomZoneHistory or
 * SaveCustomZonesWithHistory and reads the counts back through StoredCounts. The Yield passed in
 * is pumped while the recount runs. The test yields use that hook to read from a second connection
 * during the recount, or to throw part way through. This shows that the letters and counts are
 * committed together or not at all.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <array>
#include <functional>
#include <stdexcept>

#include "filters/CustomZoneHistory.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;
using ZoneCounts = std::array<int, 3>;

// Reads the three custom-zone counts stored for one issue. It gives {-1,-1,-1} when no row has
// that issue, which no real count can equal.
ZoneCounts StoredCounts(SQLite::Database& db, IssueNo issue) {
    SQLite::Statement query(
        db, "select 自定义区间I,自定义区间II,自定义区间III from 历史记录 where 总期数=?");
    query.bind(1, issue);
    if (!query.executeStep()) return {-1, -1, -1};
    return {query.getColumn(0).getInt(), query.getColumn(1).getInt(), query.getColumn(2).getInt()};
}

// Yield whose Pump runs the given callback and returns false each time. The test that uses it
// still sees all twenty rows recounted.
class CallbackYield final : public Yield {
  public:
    explicit CallbackYield(std::function<void()> onPump) : onPump_(std::move(onPump)) {}
    bool Pump() override {
        onPump_();
        return false;
    }

  private:
    std::function<void()> onPump_;
};

class CustomZoneHistoryTest : public ::testing::Test {
  protected:
    // The stored zones are loaded first, so SetZone changes only the numbers it names and every
    // other number keeps the letter the test database holds.
    CustomZoneHistoryTest() { LoadNumberZones(database.db(), zones); }
    void SetZone(std::initializer_list<int> numbers, const char* letter) {
        for (int n : numbers) zones(n, NumberZones::kCustomZone) = letter;
    }

    TestDatabase database;
    NumberZones zones;
    NoYield yield;
};

// The special number 8 is in zone A as well, so the seven basic numbers plus the special number
// give 8 in zone I.
TEST_F(CustomZoneHistoryTest, TheSpecialNumberCountsToo) {
    SetZone({1, 2, 3, 4, 5, 6, 7, 8}, "A");
    database.AddDraw(2006001, {1, 2, 3, 4, 5, 6, 7}, 8);
    RecountCustomZoneHistory(database.db(), zones, yield);
    EXPECT_EQ(StoredCounts(database.db(), 2006001), (ZoneCounts{8, 0, 0}));
}

// Trace for 2006001: 1 is in A; 10, 11 and the special 12 are in B; 20 is in C, giving {1,3,1}.
// The numbers 21, 30 and 31 count nowhere. For 2006003: 2 and 1 are in A, the special 11 is in B
// and 20 is in C, giving {2,1,1}.
TEST_F(CustomZoneHistoryTest, EveryRowFollowsTheCurrentZones) {
    SetZone({1, 2}, "A");
    SetZone({10, 11, 12}, "B");
    SetZone({20}, "C");
    // Letters other than A, B and C are in no custom zone.
    SetZone({30}, "a");
    SetZone({31}, "");
    database.AddDraw(2006001, {10, 11, 20, 21, 30, 31, 1}, 12);
    database.AddDraw(2006002, {3, 4, 5, 6, 7, 8, 9}, 13);
    database.AddDraw(2006003, {35, 34, 20, 2, 1, 33, 32}, 11);
    RecountCustomZoneHistory(database.db(), zones, yield);
    EXPECT_EQ(StoredCounts(database.db(), 2006001), (ZoneCounts{1, 3, 1}));
    EXPECT_EQ(StoredCounts(database.db(), 2006002), (ZoneCounts{0, 0, 0}));
    EXPECT_EQ(StoredCounts(database.db(), 2006003), (ZoneCounts{2, 1, 1}));

    // Moving 10, 11, 12 and 20 to N leaves only 1 in A for the first draw. The second recount
    // therefore replaces the stored counts instead of adding to them.
    SetZone({10, 11, 12, 20}, "N");
    RecountCustomZoneHistory(database.db(), zones, yield);
    EXPECT_EQ(StoredCounts(database.db(), 2006001), (ZoneCounts{1, 0, 0}));
}

// The recount stores the letters too. Numbers set here come back from a fresh load, 35 keeps its
// base-zone letter, and 6, which was never set, reads as N.
TEST_F(CustomZoneHistoryTest, ZonesAreSavedBeforeTheRecount) {
    SetZone({5}, "B");
    SetZone({35}, "C");
    RecountCustomZoneHistory(database.db(), zones, yield);
    NumberZones reloaded;
    ASSERT_TRUE(LoadNumberZones(database.db(), reloaded));
    EXPECT_EQ(reloaded(5, NumberZones::kCustomZone), "B");
    EXPECT_EQ(reloaded(35, NumberZones::kCustomZone), "C");
    EXPECT_EQ(reloaded(35, NumberZones::kBaseZone), "D");
    EXPECT_EQ(reloaded(6, NumberZones::kCustomZone), "N");
}

TEST_F(CustomZoneHistoryTest, OtherConnectionsSeeTheRecountOnlyWhenItIsComplete) {
    SetZone({1, 2, 3, 4, 5, 6, 7, 8}, "A");
    for (IssueNo issue = 2006001; issue <= 2006020; ++issue)
        database.AddDraw(issue, {1, 2, 3, 4, 5, 6, 7}, 8);
    SQLite::Database reader(database.file(), SQLite::OPEN_READONLY);
    int pumps = 0;
    int seenDuringRecount = 0;
    CallbackYield watching([&] {
        ++pumps;
        seenDuringRecount += StoredCounts(reader, 2006001)[0];
    });
    RecountCustomZoneHistory(database.db(), zones, watching);
    // One pump per draw.
    EXPECT_EQ(pumps, 20);
    EXPECT_EQ(seenDuringRecount, 0);
    EXPECT_EQ(StoredCounts(reader, 2006020), (ZoneCounts{8, 0, 0}));
}

// Stands for a kill or a failed write after the zones are written and before every row is
// counted again.
class FailingYield final : public Yield {
  public:
    // Throwing from the first pump ends the work in progress.
    bool Pump() override { throw std::runtime_error("the recount failed half way"); }
};

// The first recount stores A for 1..3 and the counts {3,0,0} and {1,0,0}. After the letters change
// in memory, both entry points must throw and leave everything as it was: 1 still A, 9 still N,
// same counts. The last save, with NoYield, writes 9..12 as B, so draw 2006002 then has four in
// zone II and none in zone I.
TEST_F(CustomZoneHistoryTest, AFailureInTheRecountKeepsTheStoredZonesAndColumnsAsTheyWere) {
    SetZone({1, 2, 3}, "A");
    database.AddDraw(2006001, {1, 2, 3, 4, 5, 6, 7}, 8);
    database.AddDraw(2006002, {1, 9, 10, 11, 12, 13, 14}, 15);
    RecountCustomZoneHistory(database.db(), zones, yield);

    SetZone({1, 2, 3}, "N");
    SetZone({9, 10, 11, 12}, "B");
    FailingYield failing;
    // Both entry points are checked against the same expectations.
    const std::function<void()> steps[] = {
        [&] { RecountCustomZoneHistory(database.db(), zones, failing); },
        [&] { SaveCustomZonesWithHistory(database.db(), zones, failing); }};
    for (const auto& step : steps) {
        EXPECT_THROW(step(), std::runtime_error);
        NumberZones stored;
        ASSERT_TRUE(LoadNumberZones(database.db(), stored));
        EXPECT_EQ(stored(1, NumberZones::kCustomZone), "A");
        EXPECT_EQ(stored(9, NumberZones::kCustomZone), "N");
        EXPECT_EQ(StoredCounts(database.db(), 2006001), (ZoneCounts{3, 0, 0}));
        EXPECT_EQ(StoredCounts(database.db(), 2006002), (ZoneCounts{1, 0, 0}));
    }

    SaveCustomZonesWithHistory(database.db(), zones, yield);
    EXPECT_EQ(StoredCounts(database.db(), 2006002), (ZoneCounts{0, 4, 0}));
}

// With the row for number 35 deleted from 号码特性, the save refuses with CustomZonesNotSaved before
// any recount, so the counts stay 0. A plain recount still writes the columns from the letters in
// memory.
TEST_F(CustomZoneHistoryTest, ZonesTheTableCannotTakeAreRefusedWithNothingRecounted) {
    SetZone({1}, "A");
    database.AddDraw(2006001, {1, 2, 3, 4, 5, 6, 7}, 8);
    database.db().exec("DELETE FROM 号码特性 WHERE 号码 = 35");

    EXPECT_THROW(SaveCustomZonesWithHistory(database.db(), zones, yield), CustomZonesNotSaved);
    EXPECT_EQ(StoredCounts(database.db(), 2006001), (ZoneCounts{0, 0, 0}));
    // As the window's recount does, the columns follow the letters in memory all the same.
    RecountCustomZoneHistory(database.db(), zones, yield);
    EXPECT_EQ(StoredCounts(database.db(), 2006001), (ZoneCounts{1, 0, 0}));
}

}  // namespace
}  // namespace quorvex
