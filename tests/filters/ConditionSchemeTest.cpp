/*
 * Tests saving, loading, listing and deleting named condition schemes and the session state,
 * applying a scheme's allowed values back to the condition ranges, and DecodeScheme's handling of
 * bad lines. The fixture loads number zones in SetUp, and Current builds a scheme from the
 * database ranges, the fixture's FilterSettings and its zones. A change to any of the three
 * therefore shows up in what is saved. DescribeCondition reads the ranges back to check what a
 * load wrote.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <string>
#include <vector>

#include "filters/ConditionScheme.h"
#include "filters/ConditionStorage.h"
#include "store/ScopedSavepoint.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

class ConditionSchemeTest : public ::testing::Test {
  protected:
    void SetUp() override { LoadNumberZones(db(), zones); }
    SQLite::Database& db() { return database.db(); }
    void Set(int n, int lower, int upper, RangeMode mode) {
        // ASSERT needs a void function, so the helper reports a refused range by failing the test
        // instead of returning it.
        ASSERT_TRUE(SetConditionRange(db(), n, lower, upper, mode, yield));
    }
    ConditionScheme Current() { return CurrentScheme(db(), filters, zones); }

    TestDatabase database;
    NoYield yield;
    FilterSettings filters;
    NumberZones zones;
};

// After saving, conditions 1, 3 and 8 are changed, so applying the loaded scheme must restore 1
// and 3 and reset 8 to its full 0..6.
TEST_F(ConditionSchemeTest, SavedSetIsLoadedBackAfterTheSettingsChanged) {
    Set(1, 100, 180, RangeMode::Replace);
    Set(3, 5, 7, RangeMode::Replace);
    Set(3, 3, 3, RangeMode::Add);
    filters.SetTicked(7, false);
    filters.wheel = WheelOption::Bao5;
    // Zone entries are addressed by number, one-based, but stored zero-based in customZones, so
    // number 4 is customZones[3].
    zones(4, NumberZones::kCustomZone) = "B";
    const ConditionScheme saved = Current();
    SaveScheme(db(), "稳健", saved);

    Set(1, 28, 224, RangeMode::Replace);
    Set(3, 0, 7, RangeMode::Replace);
    Set(8, 0, 0, RangeMode::Replace);
    const std::optional<ConditionScheme> loaded = LoadScheme(db(), "稳健");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, saved);
    EXPECT_EQ(ApplySchemeRanges(db(), *loaded, yield), RangeOutcome::Applied);
    EXPECT_EQ(DescribeCondition(db(), 1), "100≤值≤180");
    EXPECT_EQ(DescribeCondition(db(), 3), "3 或 5≤值≤7");
    EXPECT_EQ(DescribeCondition(db(), 8), "0≤值≤6");
    // Index 6 is condition 7, unticked before saving.
    EXPECT_FALSE(loaded->ticked[6]);
    EXPECT_EQ(loaded->wheel, WheelOption::Bao5);
    EXPECT_EQ((*loaded->customZones)[3], "B");
    EXPECT_EQ((*loaded->customZones)[4], zones(5, NumberZones::kCustomZone));
}

TEST_F(ConditionSchemeTest, NamesListTheSetsAndDeleteRemovesOne) {
    EXPECT_TRUE(SchemeNames(db()).empty());
    SaveScheme(db(), "乙", Current());
    SaveScheme(db(), "甲", Current());
    // Saving under an existing name replaces it, so only two names are listed; the session state
    // is not listed among them.
    SaveScheme(db(), "乙", Current());  // saved again under the same name: replaced
    SaveSessionState(db(), ConditionScheme{});
    EXPECT_EQ(SchemeNames(db()), (std::vector<std::string>{"乙", "甲"}));
    EXPECT_TRUE(DeleteScheme(db(), "乙"));
    // The second delete finds nothing and returns false.
    EXPECT_FALSE(DeleteScheme(db(), "乙"));
    EXPECT_FALSE(LoadScheme(db(), "乙"));
    EXPECT_EQ(SchemeNames(db()), std::vector<std::string>{"甲"});
}

TEST_F(ConditionSchemeTest, SessionStateKeepsPickBankersTicksAndWheel) {
    // A first session that changed nothing writes nothing, not even the table.
    SaveSessionState(db(), ConditionScheme{});
    // An all-default session state is not written at all.
    EXPECT_FALSE(db().tableExists("条件方案"));
    EXPECT_FALSE(LoadSessionState(db()));
    ConditionScheme state;
    state.picked = {1, 2, 3, 10, 35};
    state.bankers = {7};
    state.ticked[0] = false;
    state.ticked[14] = false;
    state.wheel = WheelOption::Bao7;
    SaveSessionState(db(), state);
    EXPECT_EQ(LoadSessionState(db()), state);
    // Session state keeps pick, bankers, ticks and wheel, but no allowed ranges.
    EXPECT_FALSE(LoadSessionState(db())->allowed);
}

TEST_F(ConditionSchemeTest, ConditionWithNothingAllowedIsClearedAndAFailedLoadChangesNothing) {
    // Index 1 is condition 2; with nothing allowed, it is left fully disallowed and describes as
    // empty text.
    ConditionScheme scheme = Current();
    (*scheme.allowed)[1].clear();
    EXPECT_EQ(ApplySchemeRanges(db(), scheme, yield), RangeOutcome::Applied);
    EXPECT_EQ(DescribeCondition(db(), 2), "");
    EXPECT_EQ(DescribeCondition(db(), 1), "28≤值≤224");

    // While a long step holds a transaction the load waits and writes nothing.
    (*scheme.allowed)[0] = {150};
    {
        // A savepoint held open on the same connection makes the apply refuse with
        // WriteInProgress, and condition 1 keeps its old range.
        ScopedSavepoint longStep(db(), "long_step");
        EXPECT_EQ(ApplySchemeRanges(db(), scheme, yield), RangeOutcome::WriteInProgress);
    }
    EXPECT_EQ(DescribeCondition(db(), 1), "28≤值≤224");
}

TEST(ConditionSchemeTextTest, UnreadableLinesAreSkipped) {
    const ConditionScheme scheme =
        DecodeScheme("ticked=01\nwheel=9\nallowed1=30-32,x,40\nzones=A,B\npicked=3,99,5-6\n");
    EXPECT_EQ(scheme.ticked, FilterSettings{}.ticked);
    EXPECT_EQ(scheme.wheel, WheelOption::Bao6);
    ASSERT_TRUE(scheme.allowed);
    EXPECT_EQ((*scheme.allowed)[0], (std::vector<int>{30, 31, 32, 40}));
    EXPECT_FALSE(scheme.customZones);
    EXPECT_EQ(scheme.picked, (std::vector<int>{3, 5, 6}));
}

}  // namespace
}  // namespace quorvex
