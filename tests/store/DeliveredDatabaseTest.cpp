/*
 * Checks the contents of the database as delivered: the parameter rows, the number properties, the
 * analysis table and the column order of the history table. Each test opens a TestDatabase and
 * reads it with plain SQL, comparing the rows with expectations built in the test.
 */
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TestDatabase;

TEST(DeliveredDatabaseTest, AllowsEveryValueOfEveryConditionDomainAndNothingElse) {
    // Condition number -> its domain, as the condition tips state it.
    const std::map<int, std::pair<int, int>> domains = {
        {1, {28, 224}}, {2, {6, 34}}, {3, {0, 7}},  {4, {6, 21}}, {5, {0, 7}},
        {6, {0, 7}},    {7, {0, 70}}, {8, {0, 6}},  {9, {0, 7}},  {10, {0, 7}},
        {11, {0, 7}},   {12, {0, 7}}, {13, {0, 7}}, {14, {0, 7}}, {15, {0, 7}},
    };
    std::vector<int> expected;
    for (const auto& [condition, range] : domains) {
        for (int value = range.first; value <= range.second; ++value) {
            // Keys combine condition and value as condition * 1000 + value; for example, condition
            // 7 with value 70 becomes 7070. The map's key order yields an ascending list.
            expected.push_back(condition * 1000 + value);
        }
    }

    TestDatabase database;
    SQLite::Statement rows(database.db(), "SELECT 参数, 值 FROM 参数表 ORDER BY 参数");
    std::vector<int> keys;
    while (rows.executeStep()) {
        keys.push_back(rows.getColumn(0).getInt());
        // Every parameter row carries 1 in 值.
        EXPECT_EQ(rows.getColumn(1).getInt(), 1) << keys.back();
    }
    // The domain sizes sum to 197 + 29 + 8 + 16 + 8 + 8 + 71 + 7 + 7 × 8 = 400.
    EXPECT_EQ(keys.size(), 400u);
    EXPECT_EQ(keys, expected);
}

TEST(DeliveredDatabaseTest, NumberPropertiesAreStoredInNumberOrderWithTheBaseZones) {
    TestDatabase database;
    // Read without ORDER BY: readers take the i-th stored row as number i.
    SQLite::Statement rows(database.db(), "SELECT 号码, 所属区间, 所属自定义区间 FROM 号码特性");
    int number = 0;
    while (rows.executeStep()) {
        ++number;
        // Numbers 1–9 belong to zone A, 10–18 to B, 19–27 to C and 28–35 to D.
        const std::string zone = number <= 9 ? "A" : number <= 18 ? "B" : number <= 27 ? "C" : "D";
        EXPECT_EQ(rows.getColumn(0).getInt(), number);
        EXPECT_EQ(rows.getColumn(1).getString(), zone) << number;
        EXPECT_EQ(rows.getColumn(2).getString(), "N") << number;
    }
    EXPECT_EQ(number, 35);
}

TEST(DeliveredDatabaseTest, AnalysisTableHasOneRowPerNumber) {
    TestDatabase database;
    SQLite::Statement rows(database.db(), "SELECT 号码 FROM 分析表 ORDER BY 号码 ASC");
    int number = 0;
    while (rows.executeStep()) EXPECT_EQ(rows.getColumn(0).getInt(), ++number);
    EXPECT_EQ(number, 35);
}

TEST(DeliveredDatabaseTest, HistoryColumnsStandInTheirGridPositions) {
    const std::vector<std::string> expected = {
        "总期数",      "号码1",        "号码2",         "号码3",  "号码4", "号码5", "号码6",
        "号码7",       "特别号",       "和值",          "跨度",   "奇数",  "AC值",  "邻号",
        "重号",        "温度值",       "连号",          "区间A",  "区间B", "区间C", "区间D",
        "自定义区间I", "自定义区间II", "自定义区间III", "已完成",
    };
    TestDatabase database;
    SQLite::Statement columns(database.db(),
                              "SELECT name FROM pragma_table_info('历史记录') ORDER BY cid");
    std::vector<std::string> names;
    while (columns.executeStep()) names.push_back(columns.getColumn(0).getString());
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace quorvex
