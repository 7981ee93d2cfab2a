/*
 * Checks StoreDraws, which saves a list of draws in one transaction. The result must equal saving
 * each draw alone with SaveDraw, including the 号码分布 table rebuilt from the history. Any failure
 * must restore the history, name the issue and cause, and leave no write in progress. Tests store
 * an earlier history of fifteen draws, then an update that rewrites ten of them and adds 2,000
 * more. They watch commits through a SQLite commit hook, progress through a callback and the
 * window through a counting Yield.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "HistoryTestState.h"
#include "history/DistributionDb.h"
#include "history/SaveDraw.h"
#include "history/StoreDraws.h"
#include "store/Connections.h"
#include "store/WriteInProgress.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

using testing::HistoryTestState;
using testing::TempFolder;

// count draws of random numbers from firstIssue on, 153 a year, as a listing gives them.
std::vector<Draw> ListedDraws(IssueNo firstIssue, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Draw> draws;
    for (IssueNo issue = firstIssue; static_cast<int>(draws.size()) < count; ++issue) {
        // Issue numbers wrap after 153 in a year, so 1999154 becomes 2000001. Each draw takes the
        // first kDrawNumberCount numbers of a seeded shuffle of 1..kHighestNumber, so its numbers
        // are distinct and repeat from run to run.
        if (issue % 1000 > 153) issue = (issue / 1000 + 1) * 1000 + 1;
        std::vector<std::int32_t> pool(kHighestNumber);
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), random);
        Draw draw{issue, {}};
        std::copy_n(pool.begin(), kDrawNumberCount, draw.numbers.begin());
        draws.push_back(draw);
    }
    return draws;
}

// The fifteen draws up to 1999153, saved with their statistics.
constexpr IssueNo kFirstStoredIssue = 1999139;
constexpr int kStoredDraws = 15;

void StoreEarlierHistory(HistoryTestState& state) {
    for (const Draw& draw : ListedDraws(kFirstStoredIssue, kStoredDraws, 1))
        ASSERT_TRUE(SaveDraw(state.context, draw.issue, draw.numbers));
}

// What an update of that history brings: the last ten stored draws again with other numbers,
// then 2,000 new ones.
std::vector<Draw> UpdateOfTheEarlierHistory() {
    // The update starts at 1999139 + 15 − 10 = 1999144, so its first ten draws overwrite stored
    // issues with seed-2 numbers, followed by 2000001 onward.
    std::vector<Draw> draws = ListedDraws(kFirstStoredIssue + kStoredDraws - 10, 10, 2);
    const std::vector<Draw> later = ListedDraws(2000001, 2000, 3);
    draws.insert(draws.end(), later.begin(), later.end());
    return draws;
}

// 号码分布 as the history page's chart mode would show it after this history.
std::vector<std::string> DistributionDump(HistoryTestState& state) {
    // The distribution is rebuilt into a new file on each call, so two states can be compared
    // without sharing one. Each row is joined with '|', and null is spelled out.
    TempFolder folder;
    const auto path = CreateDistributionDb(folder / "distribution.tmp");
    const auto distribution = OpenMainConnection(BuildDistributionConnectionString(path));
    RebuildDistribution(state.db(), *distribution);
    SQLite::Statement query(*distribution, "SELECT * FROM 号码分布");
    std::vector<std::string> rows;
    while (query.executeStep()) {
        std::string row;
        for (int i = 0; i < query.getColumnCount(); ++i)
            row += (query.getColumn(i).isNull() ? "null" : query.getColumn(i).getString()) + "|";
        rows.push_back(row);
    }
    return rows;
}

// Returning zero lets the commit go ahead, where a nonzero return would turn it into a rollback.
int CountCommit(void* commits) {
    ++*static_cast<int*>(commits);
    return 0;  // let it commit
}

TEST(StoreDrawsTest, OneTransactionStoresWhatSavingEachDrawOnItsOwnStores) {
    const std::vector<Draw> draws = UpdateOfTheEarlierHistory();
    HistoryTestState oneByOne;
    StoreEarlierHistory(oneByOne);
    for (const Draw& draw : draws)
        ASSERT_TRUE(SaveDraw(oneByOne.context, draw.issue, draw.numbers));

    HistoryTestState batch;
    StoreEarlierHistory(batch);
    batch.grid.calls.clear();
    int commits = 0;
    // The hook is in place only around StoreDraws, so the earlier history's commits are not
    // counted.
    sqlite3_commit_hook(batch.db().getHandle(), CountCommit, &commits);
    std::vector<StoreDrawsProgress> told;
    const auto failure = StoreDraws(batch.context, draws, [&](const StoreDrawsProgress& progress) {
        told.push_back(progress);
    });
    sqlite3_commit_hook(batch.db().getHandle(), nullptr, nullptr);

    ASSERT_EQ(failure, std::nullopt) << failure->cause;
    EXPECT_EQ(commits, 1);
    const std::vector<std::string> history = batch.HistoryDump();
    // The result is 15 earlier draws plus 2,000 new ones, because the ten rewritten draws replace
    // rows instead of adding them.
    ASSERT_EQ(history.size(), 2015u);
    EXPECT_EQ(history, oneByOne.HistoryDump());
    EXPECT_EQ(DistributionDump(batch), DistributionDump(oneByOne));
    ASSERT_EQ(told.size(), draws.size());
    // Progress comes once per draw, in list order, counting from 1 to the total.
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(told[i].stored, static_cast<int>(i + 1));
        EXPECT_EQ(told[i].total, static_cast<int>(draws.size()));
        EXPECT_EQ(told[i].issue, draws[i].issue);
    }
    EXPECT_EQ(batch.grid.calls.front(), "reload");
    EXPECT_EQ(batch.grid.calls.back(), "reload");
}

// The middle of the 2,010 draws: a new draw, measured against the draws the update stored.
constexpr IssueNo kMiddleIssue = 2006078;

// The trigger aborts the named statement only for the row whose new 总期数 is the given issue.
std::string RefusingTrigger(const char* when, IssueNo issue) {
    return std::string("CREATE TRIGGER refuse BEFORE ") + when +
           " ON 历史记录 WHEN NEW.总期数=" + std::to_string(issue) +
           " BEGIN SELECT RAISE(ABORT, 'refused'); END";
}

TEST(StoreDrawsTest, AFailureAnywhereLeavesTheHistoryExactlyAsItWas) {
    const struct {
        const char* name;
        std::string sql;
        IssueNo failedIssue;
        const char* cause;
    } cases[] = {
        {"a new row refused", RefusingTrigger("INSERT", kMiddleIssue), kMiddleIssue,
         "原因：refused"},
        {"its statistics refused", RefusingTrigger("UPDATE OF 和值", kMiddleIssue), kMiddleIssue,
         "原因：refused"},
        {"a stored draw's new numbers refused", RefusingTrigger("UPDATE OF 号码1", 1999150),
         1999150, "原因：refused"},
        {"a read-only file", "PRAGMA query_only=ON", kFirstStoredIssue + kStoredDraws - 10,
         "数据文件不能写入(只读),请检查数据文件夹和数据文件的写入权限后再试。"},
    };
    const std::vector<Draw> draws = UpdateOfTheEarlierHistory();
    // draws[1005] is later draw 995. Six years of 153 take 918 draws, and index 77 of 2006 is
    // issue 2006078.
    ASSERT_EQ(draws[1005].issue, kMiddleIssue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryTestState state;
        StoreEarlierHistory(state);
        // With query_only on, the first write fails, which is why that case names 1999144, the
        // update's first draw.
        state.db().exec(c.sql);
        const std::vector<std::string> before = state.HistoryDump();
        const std::vector<std::string> distributionBefore = DistributionDump(state);

        const auto failure = StoreDraws(state.context, draws);

        ASSERT_NE(failure, std::nullopt);
        EXPECT_EQ(failure->issue, c.failedIssue);
        EXPECT_EQ(failure->cause, c.cause);
        EXPECT_FALSE(WriteInProgress(state.db()));
        EXPECT_EQ(state.HistoryDump(), before);
        EXPECT_EQ(DistributionDump(state), distributionBefore);
        // A failed update ends with the record shown, as a single failed SaveDraw does.
        EXPECT_EQ(state.grid.calls.back(), "show record");
    }
}

TEST(StoreDrawsTest, AFullDiskIsNamedAndTakesTheWholeUpdateBack) {
    HistoryTestState state;
    StoreEarlierHistory(state);
    const std::vector<std::string> before = state.HistoryDump();
    // The engine reports a file that may grow no further as a full disk.
    const int pages = state.db().execAndGet("PRAGMA page_count").getInt();
    // Capping the file twenty pages above its size makes it fill partway through the new draws.
    // The ten rewritten earlier draws must still be taken back.
    state.db().exec("PRAGMA max_page_count=" + std::to_string(pages + 20));

    const auto failure = StoreDraws(state.context, UpdateOfTheEarlierHistory());

    ASSERT_NE(failure, std::nullopt);
    EXPECT_GT(failure->issue, 2000001);  // the disk filled while the draws were stored
    EXPECT_EQ(failure->cause.rfind("数据文件夹(", 0), 0u) << failure->cause;
    EXPECT_NE(failure->cause.find("所在的磁盘已满：剩余 "), std::string::npos) << failure->cause;
    EXPECT_EQ(state.HistoryDump(), before);
}

TEST(StoreDrawsTest, RefusesWhatItCannotStoreAsOneUpdate) {
    HistoryTestState state;
    StoreEarlierHistory(state);
    const std::vector<std::string> before = state.HistoryDump();
    // Issues must rise through the list, and the first one out of order is the one named.
    const std::vector<Draw> misordered = {{2000002, {1, 2, 3, 4, 5, 6, 7, 8}},
                                          {2000001, {1, 2, 3, 4, 5, 6, 7, 8}}};

    const auto refused = StoreDraws(state.context, misordered);
    ASSERT_NE(refused, std::nullopt);
    EXPECT_EQ(refused->issue, 2000001);
    EXPECT_EQ(refused->cause,
              "开奖数据没有按期号从小到大排列：第 2000001 期排在第 2000002 期之后。");

    // A long step writing on the connection: the draws would stand or fall with it.
    state.db().exec("BEGIN");
    const auto waiting = StoreDraws(state.context, UpdateOfTheEarlierHistory());
    state.db().exec("ROLLBACK");
    ASSERT_NE(waiting, std::nullopt);
    EXPECT_EQ(waiting->cause, "号码运算正在写入数据,请等它完成后再保存！");

    EXPECT_EQ(state.HistoryDump(), before);
}

// The window repaints while the transaction is open, but runs nothing that would join it.
class CountingYield final : public Yield {
  public:
    // Must be set before StoreDraws runs, because PumpWithinStatement reads it on every call.
    SQLite::Database* db = nullptr;
    int pumps = 0;
    int pumpsWithinTransaction = 0;

    bool Pump() override {
        ++pumps;
        return false;
    }
    bool PumpWithinStatement() override {
        if (WriteInProgress(*db)) ++pumpsWithinTransaction;
        return false;
    }
};

TEST(StoreDrawsTest, ServesTheWindowWithItsInputHeldBack) {
    HistoryTestState state;
    CountingYield yield;
    yield.db = &state.db();
    // This yield replaces the state's own, so every pump the store makes reaches the counters.
    HistoryContext context{state.db(), state.recentDraws, state.caiPiao, state.zones,
                           yield,      state.grid};

    ASSERT_EQ(StoreDraws(context, ListedDraws(2000001, 300, 4)), std::nullopt);

    // Requires at least one pump inside the transaction for each of the 300 draws, and never a
    // plain Pump.
    EXPECT_GE(yield.pumpsWithinTransaction, 300);
    EXPECT_EQ(yield.pumps, 0);
}

}  // namespace
}  // namespace quorvex
