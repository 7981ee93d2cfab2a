/*
 * Tests ReadHistoryText, the reader of pasted or file text, and the planning and import that
 * follow it. The reader must accept several separators, a header, a byte order mark and free-form
 * update texts, and must skip each bad line with its line number and a reason. The import tests
 * compare the history after ImportHistory with saving the same draws one by one in issue order.
 * They also check that a failure part way through leaves both the history and the distribution
 * database untouched, and that nothing is stored when a file changes nothing or the stored history
 * is damaged.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HistoryTestState.h"
#include "history/DistributionDb.h"
#include "history/HistoryFile.h"
#include "history/HistoryImport.h"
#include "history/SaveDraw.h"
#include "store/Connections.h"
#include "support/TempFolder.h"

namespace quorvex {
namespace {

using testing::HistoryTestState;
using testing::TempFolder;

// Keeps the reader's order, so comparisons check order as well as content.
std::vector<IssueNo> Issues(const HistoryFileDraws& file) {
    std::vector<IssueNo> issues;
    for (const Draw& draw : file.draws) issues.push_back(draw.issue);
    return issues;
}

TEST(HistoryFileTest, ReadsTablesAndUpdateTextsInEveryCommonForm) {
    const DrawNumbers first{3, 11, 17, 22, 28, 31, 35, 9};
    const DrawNumbers second{1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"comma", "2006042,03,11,17,22,28,31,35,09\n2006043,1,2,3,4,5,6,7,8\n"},
        {"header and CRLF",
         "期号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号\r\n"
         "2006042,03,11,17,22,28,31,35,09\r\n2006043,1,2,3,4,5,6,7,8\r\n"},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "2006042;03;11;17;22;28;31;35;09\n"
         "2006043;1;2;3;4;5;6;7;8"},
        {"tab", "2006042\t03\t11\t17\t22\t28\t31\t35\t09\n2006043\t1\t2\t3\t4\t5\t6\t7\t8\n"},
        {"blanks", "2006042  03 11 17 22 28 31 35   09\n\n2006043 1 2 3 4 5 6 7 8\n"},
        {"Chinese comma",
         "2006042，03，11，17，22，28，31，35，09\n2006043，1，2，3，4，5，6，7，8\n"},
        {"update text",
         "开奖公告\n2006-04-12 第2006042期 03 11 17 22 28 31 35 特别号 09\n"
         "2006-04-14 第2006043期 01 02 03 04 05 06 07 特别号 08\n"},
        {"update text on one line", "x 2006042 03 11 17 22 28 31 35 09 2006043 1 2 3 4 5 6 7 8"},
    };
    // Every form must give the same two draws, in file order, with nothing skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryFileDraws file = ReadHistoryText(c.text);
        ASSERT_EQ(Issues(file), (std::vector<IssueNo>{2006042, 2006043}));
        EXPECT_EQ(file.draws[0].numbers, first);
        EXPECT_EQ(file.draws[1].numbers, second);
        EXPECT_TRUE(file.skipped.empty());
    }
}

TEST(HistoryFileTest, SkipsEveryBadLineWithItsNumberAndReason) {
    const HistoryFileDraws file = ReadHistoryText(
        "期号,1,2,3,4,5,6,7,特别号\n"
        "2006001,1,2,3,4,5,6,7,8\n"
        "2006002,1,2,3,4,5,6,36,8\n"
        "2006003,1,2,3,4,5,6,7,7\n"
        "2006004,1,2,3,4,5,6,7\n"
        "0,1,2,3,4,5,6,7,8\n"
        "2147483647,1,2,3,4,5,6,7,8\n"
        "2006001,9,10,11,12,13,14,15,16\n"
        "2006005,9,10,11,12,13,14,15,16\n");
    EXPECT_EQ(Issues(file), (std::vector<IssueNo>{2006001, 2006005}));
    const std::vector<std::pair<int, std::string>> expected = {
        {3, "第7个基本号码“36”不在1到35之间"},
        {4, "特别号“7”与前面的号码重复"},
        {5, "应有期号、7个基本号码和特别号共9项,此行有8项"},
        {6, "期号“0”应为5到7位数字(不以0开头)"},
        {7, "期号“2147483647”应为5到7位数字(不以0开头)"},
        {8, "第2006001期已在第2行出现,只取第一次"},
    };
    ASSERT_EQ(file.skipped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(file.skipped[i].line, expected[i].first);
        EXPECT_EQ(file.skipped[i].reason, expected[i].second);
    }
}

TEST(HistoryFileTest, AnUpdateTextNamesTheLineOfARepeatedIssue) {
    const HistoryFileDraws file = ReadHistoryText(
        "标题\n第2006042期：03 11 17 22 28 31 35 + 09\n说明\n第2006042期：01 02 03 04 05 06 07 + "
        "08\n");
    EXPECT_EQ(Issues(file), std::vector<IssueNo>{2006042});
    ASSERT_EQ(file.skipped.size(), 1u);
    EXPECT_EQ(file.skipped[0].line, 4);
    EXPECT_EQ(file.skipped[0].reason, "第2006042期已在第2行出现,只取第一次");
}

// Every stored row of 历史记录 after saving draws one by one in issue order.
std::vector<std::string> SavedOneByOne(std::vector<Draw> draws) {
    // Sorting first makes this the reference an import must reproduce, even when it inserts before
    // stored draws.
    std::sort(draws.begin(), draws.end(),
              [](const Draw& a, const Draw& b) { return a.issue < b.issue; });
    HistoryTestState state;
    for (const Draw& draw : draws) EXPECT_TRUE(SaveDraw(state.context, draw.issue, draw.numbers));
    return state.HistoryDump();
}

Draw Listed(IssueNo issue) {
    DrawNumbers numbers{};
    // The offsets i*4 run 0..28, all less than 35 apart, so the eight numbers are distinct and in
    // 1..35. Example: 2006001*7 % 35 is 7, giving 8,12,16,20,24,28,32,1.
    for (int i = 0; i < kDrawNumberCount; ++i) numbers[i] = (issue * 7 + i * 4) % 35 + 1;
    return {issue, numbers};
}

// One line per draw: the issue, then the eight numbers, comma-separated.
std::string TableOf(const std::vector<Draw>& draws) {
    std::string text;
    for (const Draw& draw : draws) {
        text += std::to_string(draw.issue);
        for (auto number : draw.numbers) text += "," + std::to_string(number);
        text += "\n";
    }
    return text;
}

struct Distribution {
    // folder is declared before db, so the folder exists when db opens in it and is destroyed only
    // after db closes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db = OpenMainConnection(
        BuildDistributionConnectionString(CreateDistributionDb(folder / "distribution.tmp")));
};

int DistributionRows(SQLite::Database& db) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM 号码分布");
    count.executeStep();
    return count.getColumn(0).getInt();
}

TEST(HistoryImportTest, ChangedAndNewDrawsBeforeStoredOnesGiveTheHistoryOfSavingOneByOne) {
    // Stored: 2006001..2006020 but 2006012. The file changes 2006005, adds 2006000, 2006012
    // and 2006025, and repeats 2006007 unchanged.
    std::vector<Draw> stored;
    for (IssueNo issue = 2006001; issue <= 2006020; ++issue)
        if (issue != 2006012) stored.push_back(Listed(issue));
    HistoryTestState state;
    for (const Draw& draw : stored) ASSERT_TRUE(SaveDraw(state.context, draw.issue, draw.numbers));

    Draw changed = Listed(2006005);
    // Swapping the first and seventh numbers changes the draw, so it counts as changed rather than
    // unchanged.
    std::swap(changed.numbers[0], changed.numbers[6]);
    // New: 2006025, 2006012 and 2006000. Changed: 2006005. Unchanged: 2006007. They are listed out
    // of order on purpose.
    const std::vector<Draw> fileDraws = {Listed(2006025), changed, Listed(2006012), Listed(2006007),
                                         Listed(2006000)};
    const HistoryImportPlan plan =
        PlanHistoryImport(state.db(), ReadHistoryText(TableOf(fileDraws)));
    EXPECT_EQ(plan.newDraws, 3);
    EXPECT_EQ(plan.changedDraws, 1);
    EXPECT_EQ(plan.unchangedDraws, 1);
    // Adding draws before stored ones must leave some draws to be remeasured.
    EXPECT_GT(plan.remeasuredDraws, 0);

    Distribution distribution;
    const HistoryImportResult result = ImportHistory(state.context, *distribution.db, plan);

    ASSERT_TRUE(result.stored) << result.message;
    EXPECT_EQ(result.message.rfind("已导入历史数据：新增3期,修改1期", 0), 0u) << result.message;
    // Expected history: the stored draws plus the three new ones, with 2006005 replaced by its
    // changed form.
    std::vector<Draw> everything = stored;
    for (const Draw& draw : fileDraws)
        if (draw.issue != 2006005 && draw.issue != 2006007) everything.push_back(draw);
    for (Draw& draw : everything)
        if (draw.issue == 2006005) draw = changed;
    EXPECT_EQ(state.HistoryDump(), SavedOneByOne(everything));
    // One distribution row per draw in the final history: 19 stored plus 3 new gives 22.
    EXPECT_EQ(DistributionRows(*distribution.db), static_cast<int>(everything.size()));
    EXPECT_EQ(state.grid.calls.back(), "show record");
}

TEST(HistoryImportTest, AFailureMidImportLeavesTheHistoryExactlyAsItWas) {
    HistoryTestState state;
    for (IssueNo issue = 2006001; issue <= 2006005; ++issue)
        ASSERT_TRUE(SaveDraw(state.context, issue, Listed(issue).numbers));
    std::vector<Draw> fileDraws;
    for (IssueNo issue = 2006006; issue <= 2006030; ++issue) fileDraws.push_back(Listed(issue));
    // The trigger aborts only 2006017, the twelfth of 25 new draws, so the failure comes after
    // inserts earlier in the same import.
    state.db().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON 历史记录 WHEN NEW.总期数=2006017 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto before = state.HistoryDump();
    Distribution distribution;

    const HistoryImportResult result =
        ImportHistory(state.context, *distribution.db,
                      PlanHistoryImport(state.db(), ReadHistoryText(TableOf(fileDraws))));

    EXPECT_FALSE(result.stored);
    // The message names the failing issue and carries the trigger's own text, while the history
    // and distribution database keep none of the earlier inserts.
    EXPECT_EQ(result.message, "导入失败,历史数据没有改变。第2006017期未能保存。原因：refused");
    EXPECT_EQ(state.HistoryDump(), before);
    EXPECT_EQ(DistributionRows(*distribution.db), 0);
}

TEST(HistoryImportTest, BadLinesAreListedAndTheGoodOnesStored) {
    HistoryTestState state;
    const HistoryImportPlan plan = PlanHistoryImport(
        state.db(), ReadHistoryText("2006001,1,2,3,4,5,6,7,8\n2006002,1,2,3,4,5,6,7,40\n"
                                    "2006003,9,10,11,12,13,14,15,16\n"));
    ASSERT_EQ(plan.skipped.size(), 1u);
    EXPECT_EQ(plan.skipped[0].line, 2);
    EXPECT_EQ(plan.skipped[0].reason, "特别号“40”不在1到35之间");
    Distribution distribution;

    ASSERT_TRUE(ImportHistory(state.context, *distribution.db, plan).stored);

    EXPECT_EQ(state.Numbers(2006001), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(state.Numbers(2006002), std::nullopt);
    EXPECT_EQ(state.Numbers(2006003), (std::array<int, 8>{9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(HistoryImportTest, RefusesWhatChangesNothingAndADamagedHistory) {
    HistoryTestState state;
    ASSERT_TRUE(SaveDraw(state.context, 2006001, Listed(2006001).numbers));
    Distribution distribution;
    const auto file = ReadHistoryText(TableOf({Listed(2006001)}));

    // Importing a draw already stored with the same numbers stores nothing and says so.
    const HistoryImportResult same =
        ImportHistory(state.context, *distribution.db, PlanHistoryImport(state.db(), file));
    EXPECT_FALSE(same.stored);
    EXPECT_EQ(same.message, "文件中没有新的或改动的开奖数据,历史数据未改变。");

    // A stored row with an eleven-digit issue makes planning refuse, and ImportHistory stores
    // nothing for such a plan.
    state.StoreDamagedDraw(99999999999LL);
    const HistoryImportPlan damaged = PlanHistoryImport(state.db(), file);
    EXPECT_FALSE(damaged.refusal.empty());
    EXPECT_FALSE(ImportHistory(state.context, *distribution.db, damaged).stored);
}

}  // namespace
}  // namespace quorvex
