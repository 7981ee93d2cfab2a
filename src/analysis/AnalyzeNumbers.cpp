#include "analysis/AnalyzeNumbers.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "store/LatestIssue.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {
namespace {

constexpr IssueNo kTenIssues = 10;
constexpr IssueNo kFiveIssues = 5;

// An analysis yields to the event loop, where a page switch or the overview button could
// start another over the same table, tables and CaiPiao; that one is refused instead.
bool analysisRunning = false;

class RunningFlag {
  public:
    RunningFlag() { analysisRunning = true; }
    ~RunningFlag() { analysisRunning = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

// The rows of 分析表 in ascending 号码; the i-th belongs to number i, so at most 35 are used.
std::vector<std::int64_t> AnalysisRows(SQLite::Database& db) {
    SQLite::Statement query(db, "select rowid from 分析表 order by 号码 asc");
    std::vector<std::int64_t> rows;
    while (rows.size() < kHighestNumber && query.executeStep())
        rows.push_back(query.getColumn(0).getInt64());
    return rows;
}

std::int32_t MaxOf(const std::array<std::int32_t, kHighestNumber>& values) {
    return *std::max_element(values.begin(), values.end());
}

void WriteTenIssueFigures(AnalysisContext& ctx, const std::vector<std::int64_t>& rows,
                          IssueNo target) {
    SQLite::Statement update(
        ctx.db, "update 分析表 set 期数=?,最近十期开出次数=?,遗漏期数=? where rowid=?");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        update.bind(1, target);
        update.bind(2, ctx.recent[i].value);
        update.bind(3, ctx.omission[i].value);
        update.bind(4, rows[i]);
        update.exec();
        update.reset();
        ctx.yield.Pump();
    }
}

void WriteFiveIssueCounts(AnalysisContext& ctx, const std::vector<std::int64_t>& rows) {
    SQLite::Statement update(ctx.db, "update 分析表 set 最近五期开出次数=? where rowid=?");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        update.bind(1, ctx.recent[i].value);
        update.bind(2, rows[i]);
        update.exec();
        update.reset();
        ctx.yield.Pump();
    }
}

// The score of a number is how far its kill count stays below the largest one, less one:
// the fewer formulas name it after they named a number of the latest draw, the better.
std::array<double, kHighestNumber> KillCountScores(AnalysisContext& ctx) {
    std::array<std::int32_t, kHighestNumber> kills{};
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        kills[n - 1] = ctx.caiPiao.KillCOUNT(n, ctx.yield);
    const std::int32_t most = MaxOf(kills);
    std::array<double, kHighestNumber> scores{};
    for (int i = 0; i < kHighestNumber; ++i) scores[i] = std::max(most - kills[i] - 1, 0) / 100.0;
    return scores;
}

void WriteScores(AnalysisContext& ctx, const std::vector<std::int64_t>& rows,
                 const std::array<double, kHighestNumber>& scores) {
    SQLite::Statement update(ctx.db, "update 分析表 set 开出机率=? where rowid=?");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        update.bind(1, scores[i]);
        update.bind(2, rows[i]);
        update.exec();
        update.reset();
        ctx.yield.Pump();
    }
}

}  // namespace

AnalysisOutcome AnalyzeNumbers(AnalysisContext& ctx, IssueNo target) {
    if (analysisRunning) return {AnalysisResult::AlreadyRunning, 0};
    const RunningFlag running;

    if (target == 0) {
        const ComingIssue coming = ReadComingIssue(ctx.db);
        if (coming.damaged) return {AnalysisResult::DamagedHistory, 0, coming.damaged};
        target = coming.next;
    }
    ScopedSavepoint savepoint(ctx.db, "analyze_numbers");
    const std::vector<std::int64_t> rows = AnalysisRows(ctx.db);
    if (rows.empty()) return {AnalysisResult::EmptyTable, target};

    CountRecentAppearances(ctx.db, target, target - kTenIssues, ctx.recent);
    ComputeOmission(ctx.db, target, ctx.omission);
    WriteTenIssueFigures(ctx, rows, target);

    CountRecentAppearances(ctx.db, target, target - kFiveIssues, ctx.recent);
    WriteFiveIssueCounts(ctx, rows);

    // Without a stored draw at or before the target there is nothing to score against; the
    // counts written so far stand.
    if (!LoadHistoryWindow(ctx.db, ctx.recentDraws, target)) {
        savepoint.Release();
        return {AnalysisResult::NoHistory, target};
    }
    ctx.caiPiao.curQS = target;
    ctx.caiPiao.beginBit = 1;
    ctx.caiPiao.SetHistoryRcord(ctx.recentDraws);
    WriteScores(ctx, rows, KillCountScores(ctx));
    savepoint.Release();
    return {AnalysisResult::Done, target};
}

}  // namespace quorvex
