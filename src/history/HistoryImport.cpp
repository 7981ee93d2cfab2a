/*
 * Plans and carries out importing a history file's draws into the stored history.
 * PlanHistoryImport compares the file's draws with those in 历史记录 and counts the new, changed and
 * unchanged ones. It also notes the gaps that new draws leave within a year and adds the stored
 * draws whose statistics depend on an imported one. ImportHistory checks the refusal, whether
 * anything changes and the player's confirmation before StoreDraws writes toStore.
 */
#include "history/HistoryImport.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "history/DistributionDb.h"
#include "store/LatestIssue.h"

namespace quorvex {

namespace {

// A stored draw's window holds the draw and at most nine before it; measuring the next
// ones again past that costs little and is as right.
constexpr int kDrawsMeasuredAgainstADraw = HistoryWindow::kRows;

// Keyed by issue, so the map is in ascending issue order.
std::map<IssueNo, DrawNumbers> StoredDraws(SQLite::Database& db) {
    SQLite::Statement query(db,
                            "SELECT 总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 "
                            "FROM 历史记录 ORDER BY 总期数 ASC");
    std::map<IssueNo, DrawNumbers> stored;
    while (query.executeStep()) {
        DrawNumbers numbers{};
        for (int i = 0; i < kDrawNumberCount; ++i) numbers[i] = query.getColumn(i + 1).getInt();
        stored.emplace(query.getColumn(0).getInt(), numbers);
    }
    return stored;
}

// The stored draws that follow an imported one closely enough to count it, unless the file
// gives them too.
std::map<IssueNo, DrawNumbers> DrawsToMeasureAgain(const std::map<IssueNo, DrawNumbers>& stored,
                                                   const std::map<IssueNo, DrawNumbers>& imported) {
    std::map<IssueNo, DrawNumbers> history = stored;
    for (const auto& [issue, numbers] : imported) history[issue] = numbers;
    std::map<IssueNo, DrawNumbers> again;
    // Merging the imported draws over the stored ones gives the history as it will be, so find
    // always succeeds. For each imported draw, the next kDrawsMeasuredAgainstADraw issues are
    // visited. Imported ones among them count toward that number but are not added, since they are
    // stored anyway; the rest carry their stored numbers.
    for (const auto& entry : imported) {
        auto later = std::next(history.find(entry.first));
        for (int n = 0; n < kDrawsMeasuredAgainstADraw && later != history.end(); ++n, ++later)
            if (!imported.contains(later->first)) again.insert(*later);
    }
    return again;
}

// A year's issues share all digits but the last three.
constexpr IssueNo kIssuesPerYear = 1000;
// Spans named before the rest are only counted.
constexpr std::size_t kMissingSpansNamed = 5;

std::vector<IssueSpan> MissingIssues(const std::map<IssueNo, DrawNumbers>& stored,
                                     const std::set<IssueNo>& added) {
    std::set<IssueNo> history(added);
    for (const auto& entry : stored) history.insert(entry.first);
    std::vector<IssueSpan> missing;
    std::optional<IssueNo> previous;
    // A gap is named only inside one year (the same issue / 1000) and only beside a new draw, so
    // gaps between stored or changed draws are left out. Example: stored 2006010 and new 2006014
    // give the span 2006011 to 2006013, while 2006999 then 2007001 gives none.
    for (IssueNo issue : history) {
        if (previous && issue > *previous + 1 &&
            issue / kIssuesPerYear == *previous / kIssuesPerYear &&
            (added.contains(issue) || added.contains(*previous)))
            missing.push_back({*previous + 1, issue - 1});
        previous = issue;
    }
    return missing;
}

std::string SpanText(const IssueSpan& span) {
    if (span.first == span.last) return "第 " + std::to_string(span.first) + " 期";
    return "第 " + std::to_string(span.first) + " 至 " + std::to_string(span.last) + " 期";
}

std::string ImportedMessage(const HistoryImportPlan& plan) {
    std::string message = "已导入历史数据：新增" + std::to_string(plan.newDraws) + "期,修改" +
                          std::to_string(plan.changedDraws) + "期";
    if (plan.remeasuredDraws > 0)
        message += ",其后" + std::to_string(plan.remeasuredDraws) + "期的统计已重新计算";
    message += "。";
    if (!plan.missing.empty())
        message += "导入后历史数据缺少" + MissingIssuesText(plan.missing) + "的开奖数据,请核对。";
    return message;
}

}  // namespace

HistoryImportPlan PlanHistoryImport(SQLite::Database& db, const HistoryFileDraws& file) {
    HistoryImportPlan plan;
    // Refused lines are copied before the damaged-issue check, so a refused plan still lists them.
    plan.skipped = file.skipped;
    const ComingIssue coming = ReadComingIssue(db);
    if (coming.damaged) {
        plan.refusal = DamagedIssueMessage(*coming.damaged);
        return plan;
    }
    const auto stored = StoredDraws(db);
    std::map<IssueNo, DrawNumbers> imported;
    std::set<IssueNo> added;
    for (const Draw& draw : file.draws) {
        const auto match = stored.find(draw.issue);
        if (match == stored.end()) {
            ++plan.newDraws;
            added.insert(draw.issue);
        } else if (match->second == draw.numbers) {
            ++plan.unchangedDraws;
            // Unchanged draws count for DrawsRead and MostLinesRefused but are not stored again.
            continue;
        } else {
            ++plan.changedDraws;
        }
        imported.emplace(draw.issue, draw.numbers);
    }
    plan.missing = MissingIssues(stored, added);
    const auto again = DrawsToMeasureAgain(stored, imported);
    plan.remeasuredDraws = static_cast<int>(again.size());
    // again holds no imported issue, so insert adds the remeasured draws without replacing
    // imported numbers, and the map keeps toStore in ascending issue order.
    imported.insert(again.begin(), again.end());
    for (const auto& [issue, numbers] : imported) plan.toStore.push_back({issue, numbers});
    return plan;
}

std::string MostLinesRefusedStatement(const HistoryImportPlan& plan) {
    return "文件中有 " + std::to_string(plan.skipped.size()) + " 行有误,多于能读出的 " +
           std::to_string(plan.DrawsRead()) + " 期开奖数据,可能不是开奖历史数据";
}

std::string MissingIssuesText(const std::vector<IssueSpan>& missing) {
    std::string text;
    std::int64_t issues = 0;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // Only the first kMissingSpansNamed spans are named, but every span counts toward the
        // 64-bit issue total. Example: 2006012 alone and 2006015 to 2006017 give 1 + 3 = 4 issues.
        if (i < kMissingSpansNamed) text += (i == 0 ? "" : "、") + SpanText(missing[i]);
        issues += std::int64_t{missing[i].last} - missing[i].first + 1;
    }
    if (missing.size() > kMissingSpansNamed) text += "等 " + std::to_string(missing.size()) + " 处";
    if (issues > 1) text += "(共 " + std::to_string(issues) + " 期)";
    return text;
}

HistoryImportResult ImportHistory(HistoryContext& context, SQLite::Database& distribution,
                                  const HistoryImportPlan& plan,
                                  const StoreDrawsProgressReport& progress) noexcept {
    // The checks run in this order: refusal, then no change, then unconfirmed mostly refused
    // lines. Each returns before the grid or the database is touched.
    if (!plan.refusal.empty()) return {false, plan.refusal};
    if (!plan.ChangesHistory()) return {false, "文件中没有新的或改动的开奖数据,历史数据未改变。"};
    if (plan.MostLinesRefused() && !plan.refusedLinesConfirmed) {
        // Building the text may throw inside this noexcept function, so a failure gives the
        // refusal with an empty message instead of ending the program.
        try {
            return {false, MostLinesRefusedStatement(plan) + ",未导入,历史数据没有改变。"};
        } catch (...) {
            return {false, {}};
        }
    }
    // The grid is re-read once, when it is enabled again, rather than after every draw.
    context.grid.SetHistoryGridEnabled(false);
    const auto failure = StoreDraws(context, plan.toStore, progress);
    context.grid.SetHistoryGridEnabled(true);
    if (failure) {
        std::string message = "导入失败,历史数据没有改变。";
        if (failure->issue != 0) message += "第" + std::to_string(failure->issue) + "期未能保存。";
        return {false, message + failure->cause};
    }
    RebuildDistribution(context.db, distribution);
    context.grid.ShowHistoryGrid(HistoryGridMode::Record);
    try {
        return {true, ImportedMessage(plan)};
    } catch (...) {
        return {true, {}};
    }
}

}  // namespace quorvex
