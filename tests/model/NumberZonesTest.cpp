/*
 * Tests loading and saving of the two zone letters kept for each number 1..35 in the 号码特性 table: a
 * base zone and a custom zone. The tests cover the letters the test database delivers, an exact
 * round trip of edited letters, a NULL letter, a row beyond 35 that is ignored, and a table with a
 * row missing, where neither load nor save runs. The last test shows that a save failing partway
 * leaves every row unchanged and leaves the connection usable.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <string>

#include "model/NumberZones.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

// The delivered base zones come in runs of nine: 9 is A, 10 is B, 27 is C, and 28 to 35 are D.
std::string DeliveredBaseZone(int number) {
    if (number <= 9) return "A";
    if (number <= 18) return "B";
    if (number <= 27) return "C";
    return "D";
}

// Both columns of every number get one mark, so saving this changes every delivered row.
NumberZones ZonesMarked(const std::string& mark) {
    NumberZones zones;
    for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
        zones(number, NumberZones::kBaseZone) = mark;
        zones(number, NumberZones::kCustomZone) = mark;
    }
    return zones;
}

// Compares both columns for all 35 numbers; the trace names the number that differs.
void ExpectSameZones(const NumberZones& actual, const NumberZones& expected) {
    for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(actual(number, NumberZones::kBaseZone), expected(number, NumberZones::kBaseZone));
        EXPECT_EQ(actual(number, NumberZones::kCustomZone),
                  expected(number, NumberZones::kCustomZone));
    }
}

// The stored letters, row by row in stored order.
std::string StoredLetters(SQLite::Database& db) {
    SQLite::Statement query(db, "select 所属区间, 所属自定义区间 from 号码特性");
    std::string letters;
    while (query.executeStep())
        letters += query.getColumn(0).getString() + "/" + query.getColumn(1).getString() + " ";
    return letters;
}

TEST(NumberZonesTest, LoadsTheDeliveredLetters) {
    testing::TestDatabase database;
    NumberZones zones;

    ASSERT_TRUE(LoadNumberZones(database.db(), zones));

    for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(zones(number, NumberZones::kBaseZone), DeliveredBaseZone(number));
        EXPECT_EQ(zones(number, NumberZones::kCustomZone), "N");
    }
}

// Some custom letters are unusual: empty, lowercase, a CJK character, and one with a space. number
// % 9 picks the letter, so 35 takes index 8. The base zone of 35 holds quote and statement text.
// It comes back unchanged and the table still loads afterwards, so letters reach the database as
// values, not as statement text.
TEST(NumberZonesTest, SavedLettersLoadBackExactly) {
    testing::TestDatabase database;
    NumberZones edited;
    ASSERT_TRUE(LoadNumberZones(database.db(), edited));
    const char* customLetters[] = {"A", "B", "C", "N", "", "X", "a", "区", "A B"};
    for (int number = kLowestNumber; number <= kHighestNumber; ++number)
        edited(number, NumberZones::kCustomZone) = customLetters[number % std::size(customLetters)];
    edited(35, NumberZones::kBaseZone) = "D'); DROP TABLE 号码特性; --";

    ASSERT_TRUE(SaveNumberZones(database.db(), edited));

    NumberZones loaded;
    ASSERT_TRUE(LoadNumberZones(database.db(), loaded));
    ExpectSameZones(loaded, edited);
}

TEST(NumberZonesTest, NullLetterLoadsAsEmptyText) {
    testing::TestDatabase database;
    database.db().exec("UPDATE 号码特性 SET 所属自定义区间=NULL WHERE 号码=7");
    NumberZones zones;

    ASSERT_TRUE(LoadNumberZones(database.db(), zones));

    EXPECT_EQ(zones(7, NumberZones::kCustomZone), "");
    EXPECT_EQ(zones(8, NumberZones::kCustomZone), "N");
}

// Number 36 is ignored on load, since 35 still reads D, and the save leaves its E/Q untouched.
TEST(NumberZonesTest, RowsBeyondTheThirtyFifthAreNeitherReadNorWritten) {
    testing::TestDatabase database;
    database.db().exec(
        "INSERT INTO 号码特性 (号码, 所属区间, 所属自定义区间) VALUES (36, 'E', 'Q')");
    NumberZones zones;
    ASSERT_TRUE(LoadNumberZones(database.db(), zones));
    EXPECT_EQ(zones(35, NumberZones::kBaseZone), "D");

    ASSERT_TRUE(SaveNumberZones(database.db(), ZonesMarked("M")));

    SQLite::Statement extra(database.db(),
                            "select 所属区间, 所属自定义区间 from 号码特性 where 号码=36");
    ASSERT_TRUE(extra.executeStep());
    EXPECT_EQ(extra.getColumn(0).getString(), "E");
    EXPECT_EQ(extra.getColumn(1).getString(), "Q");
}

// With only 34 rows, load returns false without touching the M marks already in zones, and save
// returns false without changing any stored letter.
TEST(NumberZonesTest, ShortTableIsNeitherLoadedNorWritten) {
    testing::TestDatabase database;
    database.db().exec("DELETE FROM 号码特性 WHERE 号码=35");
    const std::string storedBefore = StoredLetters(database.db());
    NumberZones zones = ZonesMarked("M");

    EXPECT_FALSE(LoadNumberZones(database.db(), zones));
    ExpectSameZones(zones, ZonesMarked("M"));

    EXPECT_FALSE(SaveNumberZones(database.db(), zones));
    EXPECT_EQ(StoredLetters(database.db()), storedBefore);
}

// The trigger aborts the update of number 20, after rows 1..19 would already have been written.
// Every row still reads as before, so the whole save is undone as one unit.
TEST(NumberZonesTest, FailedSaveLeavesEveryRowAsItWas) {
    testing::TestDatabase database;
    database.db().exec(
        "CREATE TRIGGER refuse_twenty BEFORE UPDATE ON 号码特性 WHEN OLD.号码=20 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string storedBefore = StoredLetters(database.db());

    EXPECT_FALSE(SaveNumberZones(database.db(), ZonesMarked("M")));
    EXPECT_EQ(StoredLetters(database.db()), storedBefore);

    // The failure left no transaction open: the next save goes through.
    database.db().exec("DROP TRIGGER refuse_twenty");
    EXPECT_TRUE(SaveNumberZones(database.db(), ZonesMarked("M")));
    NumberZones loaded;
    ASSERT_TRUE(LoadNumberZones(database.db(), loaded));
    ExpectSameZones(loaded, ZonesMarked("M"));
}

}  // namespace
}  // namespace quorvex
