#include "history/HistoryImport.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "history/DistributionDb.h"
#include "store/LatestIssue.h"

namespace quorvex {

namespace {

// A stored draw's window holds the draw and at most nine before it; measuring the next
// ones again past that costs little and is as right.
constexpr int kDrawsMeasuredAgainstADraw = HistoryWindow::kRows;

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
    for (const auto& entry : imported) {
        auto later = std::next(history.find(entry.first));
        for (int n = 0; n < kDrawsMeasuredAgainstADraw && later != history.end(); ++n, ++later)
            if (!imported.contains(later->first)) again.insert(*later);
    }
    return again;
}

std::string ImportedMessage(const HistoryImportPlan& plan) {
    std::string message = "已导入历史数据：新增" + std::to_string(plan.newDraws) + "期,修改" +
                          std::to_string(plan.changedDraws) + "期";
    if (plan.remeasuredDraws > 0)
        message += ",其后" + std::to_string(plan.remeasuredDraws) + "期的统计已重新计算";
    return message + "。";
}

}  // namespace

HistoryImportPlan PlanHistoryImport(SQLite::Database& db, const HistoryFileDraws& file) {
    HistoryImportPlan plan;
    plan.skipped = file.skipped;
    const ComingIssue coming = ReadComingIssue(db);
    if (coming.damaged) {
        plan.refusal = DamagedIssueMessage(*coming.damaged);
        return plan;
    }
    const auto stored = StoredDraws(db);
    std::map<IssueNo, DrawNumbers> imported;
    for (const Draw& draw : file.draws) {
        const auto match = stored.find(draw.issue);
        if (match == stored.end()) {
            ++plan.newDraws;
        } else if (match->second == draw.numbers) {
            ++plan.unchangedDraws;
            continue;
        } else {
            ++plan.changedDraws;
        }
        imported.emplace(draw.issue, draw.numbers);
    }
    const auto again = DrawsToMeasureAgain(stored, imported);
    plan.remeasuredDraws = static_cast<int>(again.size());
    imported.insert(again.begin(), again.end());
    for (const auto& [issue, numbers] : imported) plan.toStore.push_back({issue, numbers});
    return plan;
}

HistoryImportResult ImportHistory(HistoryContext& context, SQLite::Database& distribution,
                                  const HistoryImportPlan& plan,
                                  const StoreDrawsProgressReport& progress) noexcept {
    if (!plan.refusal.empty()) return {false, plan.refusal};
    if (!plan.ChangesHistory()) return {false, "文件中没有新的或改动的开奖数据,历史数据未改变。"};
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
