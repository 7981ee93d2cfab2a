/*
 * Checks that LatestIssue returns the largest issue stored in 历史记录, or 0 when the table is empty.
 * It also checks that ReadComingIssue gives the issue after it, and reports a damaged issue
 * instead when a row holds one. Rows come from TestDatabase::AddDraw with 32-bit issues, or from
 * StoreIssue with any 64-bit integer.
 */
#include "store/LatestIssue.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "support/TestDatabase.h"

namespace quorvex {
namespace {

// A row as a hand edit or another tool may leave it: any integer issue.
void StoreIssue(SQLite::Database& db, std::int64_t issue) {
    // The 64-bit bind lets issues outside the int32 range, such as 3'000'000'000 or
    // -3'000'000'000, reach the table unchanged.
    SQLite::Statement insert(db, "INSERT INTO 历史记录 (总期数,已完成) VALUES (?,'Y')");
    insert.bind(1, issue);
    insert.exec();
}

TEST(LatestIssueTest, IsTheLargestStoredIssueOrZero) {
    struct Case {
        std::vector<std::int32_t> stored;
        std::int32_t latest;
    };
    const Case cases[] = {
        {{}, 0},
        {{2006042}, 2006042},
        {{2006043, 2005150, 2006001}, 2006043},  // stored out of order
    };
    for (const Case& c : cases) {
        testing::TestDatabase database;
        // Every draw carries the same numbers, so only the issue tells the rows apart.
        for (const std::int32_t issue : c.stored) database.AddDraw(issue, {1, 2, 3, 4, 5, 6, 7}, 8);
        EXPECT_EQ(LatestIssue(database.db()), c.latest);
    }
}

TEST(LatestIssueTest, AnIssueBeyondThirtyTwoBitsIsReadAsStored) {
    testing::TestDatabase database;
    StoreIssue(database.db(), 2006042);
    // 3'000'000'000 is above INT32_MAX (2147483647), so the expected value only matches if
    // LatestIssue returns it at full width.
    StoreIssue(database.db(), 3'000'000'000);
    EXPECT_EQ(LatestIssue(database.db()), 3'000'000'000);
}

TEST(ComingIssueTest, FollowsTheLatestIssueUnlessARowIsDamaged) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> stored;
        std::int32_t next;
        std::optional<std::int64_t> damaged;
    };
    // next is latest+1 only while every stored issue lies in 1..2147483646. For example,
    // 2147483646 gives 2147483647, while 2147483647 itself is damaged because its successor would
    // not fit. When several issues are bad, the highest one is reported.
    const Case cases[] = {
        {"empty", {}, 1, std::nullopt},
        {"out of order", {2006043, 2005150}, 2006044, std::nullopt},
        {"lowest", {1}, 2, std::nullopt},
        {"highest storable", {2006042, 2'147'483'646}, 2'147'483'647, std::nullopt},
        {"largest IssueNo", {2006042, 2'147'483'647}, 0, 2'147'483'647},
        {"beyond 32 bits", {2006042, 3'000'000'000}, 0, 3'000'000'000},
        {"zero", {0, 2006042}, 0, 0},
        {"negative alone", {-5}, 0, -5},
        {"negative beyond 32 bits", {-3'000'000'000, 2006042}, 0, -3'000'000'000},
        {"the highest named first", {-5, 2006042, 3'000'000'000}, 0, 3'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestDatabase database;
        for (const std::int64_t issue : c.stored) StoreIssue(database.db(), issue);
        const ComingIssue coming = ReadComingIssue(database.db());
        EXPECT_EQ(coming.next, c.next);
        EXPECT_EQ(coming.damaged, c.damaged);
    }
}

TEST(ComingIssueTest, TheMessageNamesTheIssueAndTheGridEntryThatRemovesIt) {
    // The message gives the issue in full decimal and the valid range 1..2147483646.
    EXPECT_EQ(DamagedIssueMessage(3'000'000'000),
              "第 3000000000 期的期号已损坏(期号应在1到2147483646之间),无法得出下一期!"
              "请在'历史数据'页的表格中右击该期,选择'删除该期开奖数据...'将其删除。");
}

}  // namespace
}  // namespace quorvex
