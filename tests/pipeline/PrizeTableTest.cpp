/*
 * Checks PrizeTable: the default levels, parsing a level setting from text, falling back to the
 * default when that text is faulty, reading the setting from the settings file, and turning a
 * match tally into per-level counts and a summary text. NameOf maps a match of basic numbers plus
 * the special number to a level name, or to an empty string when no level applies.
 */
#include "pipeline/PrizeTable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "store/Settings.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

std::string NameOf(const PrizeTable& table, int basic, bool special) {
    // LevelOf gives an optional index into Levels(); empty means the match wins no level.
    const auto level = table.LevelOf(basic, special);
    return level ? table.Levels()[*level].name : "";
}

// The default table has seven levels, from seven basic numbers down to four, each split by the
// special number; three basic numbers or fewer win nothing, even with the special number.
TEST(PrizeTableTest, TheDefaultLevelsOfA35Choose7Game) {
    struct Case {
        int basic;
        bool special;
        const char* level;
    };
    const Case cases[] = {
        {7, false, "一等奖"}, {6, true, "二等奖"}, {6, false, "三等奖"}, {5, true, "四等奖"},
        {5, false, "五等奖"}, {4, true, "六等奖"}, {4, false, "七等奖"}, {3, true, ""},
        {3, false, ""},       {0, true, ""},       {1, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(PrizeTable::Default(), c.basic, c.special), c.level)
            << c.basic << (c.special ? "+1" : "");
}

TEST(PrizeTableTest, ALevelWithTheSpecialNumberWinsOverTheSameWithoutWhateverTheOrder) {
    // Full-width separators and surrounding spaces are accepted. A 5+1 match takes 大奖 although it
    // is written after 5, and 3 without the special number wins nothing because only 3+1 is
    // listed.
    const auto table = PrizeTable::Parse("5:小奖， 5+1 ：大奖,3+1:安慰奖");
    ASSERT_TRUE(table);
    EXPECT_EQ(NameOf(*table, 5, true), "大奖");
    EXPECT_EQ(NameOf(*table, 5, false), "小奖");
    EXPECT_EQ(NameOf(*table, 3, true), "安慰奖");
    EXPECT_EQ(NameOf(*table, 3, false), "");
}

TEST(PrizeTableTest, AFaultySettingIsNamedAndTheDefaultServes) {
    // Each text is refused and the fault is named. ReadPrizeTable then serves the seven default
    // levels and puts the settings-key prefix before the fault; the stock Settings value parses
    // with no fault.
    for (const char* text : {"", "7:一等奖,,6:三等奖", "8:大奖", "7+1:不可能", "6:三等奖,6:又一个",
                             "6+2:二等奖", "6 三等奖", "6:"}) {
        SCOPED_TRACE(text);
        std::string fault;
        EXPECT_FALSE(PrizeTable::Parse(text, &fault));
        EXPECT_FALSE(fault.empty());
        const PrizeTableSetting setting = ReadPrizeTable(text);
        EXPECT_EQ(setting.table.Levels().size(), 7u);
        EXPECT_TRUE(
            setting.fault.starts_with("quorvex.ini 中的奖级设置 PrizeTable 有误：" + fault));
    }
    EXPECT_TRUE(ReadPrizeTable(Settings{}.prizeTable).fault.empty());
}

TEST(PrizeTableTest, IsReadFromTheSettingsFile) {
    testing::TempFolder folder;
    // A [General] section holding a PrizeTable key; the two levels keep the order they are written
    // in.
    std::ofstream(folder / kSettingsFileName) << "[General]\nPrizeTable=5:大奖,4+1:小奖\n";
    const PrizeTableSetting setting =
        ReadPrizeTable(LoadSettings(folder / kSettingsFileName).prizeTable);
    ASSERT_TRUE(setting.fault.empty());
    ASSERT_EQ(setting.table.Levels().size(), 2u);
    EXPECT_EQ(setting.table.Levels()[1].name, "小奖");
}

TEST(PrizeTableTest, CountsTicketsPerLevel) {
    // The tally is indexed [basic][special]; the counts follow the default level order, so index 1
    // is 6+1, index 5 is 4+1 and index 6 is 4 without the special number. The 40 tickets at 3+1
    // match no level and are dropped.
    MatchTally tally{};
    tally[6][1] = 1;   // 二等奖
    tally[4][0] = 3;   // 七等奖
    tally[4][1] = 2;   // 六等奖
    tally[3][1] = 40;  // nothing
    const std::vector<std::int64_t> counts = PrizeCounts(PrizeTable::Default(), tally);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 0, 0, 0, 2, 3}));
    // Only levels with a nonzero count are listed; when every count is zero the text says no
    // ticket won.
    EXPECT_EQ(PrizeCountsText(PrizeTable::Default(), counts),
              "二等奖 1 注,六等奖 2 注,七等奖 3 注");
    EXPECT_EQ(PrizeCountsText(PrizeTable::Default(), std::vector<std::int64_t>(7, 0)),
              "没有号码中奖");
}

}  // namespace
}  // namespace quorvex
