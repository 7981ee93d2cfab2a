/*
 * Builds the data for the statistics charts. ComputeStatisticChart reads the coming issue and
 * finds where the window of stored draws before it starts. It then fills either per-number rows or
 * per-draw line rows. Per-number rows are hot/cold counts or omissions, recomputed into the
 * caller's tables. Per-draw rows come from one history column named by the kCharts entry. The
 * remaining helpers map the custom-zone chart indices to zone numbers and word the message for an
 * empty zone.
 */
#include "analysis/ChartData.h"

#include <SQLiteCpp/Statement.h>

#include <array>

#include "store/LatestIssue.h"

namespace quorvex {
namespace {

struct ChartEntry {
    const char* caption;
    const char* column;  // per-draw charts only
    const char* titleSuffix;
};

// Each entry's position is the chart option index; ChartedCustomZone and kCustomZoneNames rely on
// the last three entries being the custom zones, in order.
constexpr std::array<ChartEntry, kChartOptionCount> kCharts{{
    {"号码冷热度", nullptr, nullptr},
    {"遗漏分析", nullptr, nullptr},
    {"和值", "和值", "和值统计"},
    {"跨度", "跨度", "跨度统计"},
    {"奇偶比", "奇数", "奇数个数统计"},
    {"AC值", "AC值", "AC值统计"},
    {"邻号", "邻号", "邻号统计"},
    {"重号", "重号", "重号统计"},
    {"温度值(整体)", "温度值", "温度值统计"},
    {"连号个数", "连号", "连号统计"},
    {"区间(01-09)", "区间A", "区间A统计"},
    {"区间(10-18)", "区间B", "区间B统计"},
    {"区间(19-27)", "区间C", "区间C统计"},
    {"区间(28-35)", "区间D", "区间D统计"},
    {"自定义区间I", "自定义区间I", "自定义区间I统计"},
    {"自定义区间II", "自定义区间II", "自定义区间II统计"},
    {"自定义区间III", "自定义区间III", "自定义区间III统计"},
}};

constexpr int kFirstCustomZoneChart = 14;
constexpr const char* kCustomZoneNames[] = {"自定义区间I", "自定义区间II", "自定义区间III"};

// Of the 51 draws from the window start, the tenth-latest is this many stored draws later.
constexpr int kHotColdOffset = 41;
constexpr int kHotColdIssues = 10;

// The first issue the hot/cold chart counts: the stored draw kHotColdOffset draws after the
// window start, so the chart counts the last ten draws however the issue numbers jump at a
// change of year; target (nothing counted) when fewer draws are stored.
IssueNo HotColdLow(SQLite::Database& db, IssueNo start, IssueNo target) {
    // OFFSET counts from the window start in ascending order, so the row returned is the 42nd
    // stored draw of the window.
    SQLite::Statement query(db,
                            "SELECT 总期数 FROM 历史记录 WHERE 总期数>=? AND 总期数<? "
                            "ORDER BY 总期数 ASC LIMIT 1 OFFSET ?");
    query.bind(1, start);
    query.bind(2, target);
    query.bind(3, kHotColdOffset);
    return query.executeStep() ? query.getColumn(0).getInt() : target;
}

std::vector<ChartRow> PerNumberRows(const PerNumberTable& table, bool withValues) {
    std::vector<ChartRow> rows;
    rows.reserve(table.size());
    for (const PerNumberRow& row : table) {
        // Without history the labels are kept and only the values are dropped, so the chart still
        // lists every number.
        rows.push_back({row.label, withValues ? std::optional(row.value) : std::nullopt});
    }
    return rows;
}

// Row kPerDrawRows is the newest draw; rows without a draw stay empty.
std::vector<ChartRow> PerDrawRows(SQLite::Database& db, const char* column, IssueNo start,
                                  IssueNo target) {
    std::vector<ChartRow> rows(kPerDrawRows);
    // The column name comes from the fixed kCharts table and is pasted in; only the issue bounds
    // are bound parameters.
    SQLite::Statement query(db, std::string("select 总期数,") + column +
                                    " from 历史记录 where 总期数>=? and 总期数<? "
                                    "order by 总期数 desc limit " +
                                    std::to_string(kPerDrawRows));
    query.bind(1, start);
    query.bind(2, target);
    // Rows are filled from the back, so the newest draw lands in the last row. With 3 draws
    // stored, only the final three rows get a label; a NULL column leaves that row's value empty.
    for (auto row = rows.rbegin(); row != rows.rend() && query.executeStep(); ++row) {
        row->label = std::to_string(query.getColumn(0).getInt()) + "期";
        if (!query.getColumn(1).isNull()) row->value = query.getColumn(1).getInt();
    }
    return rows;
}

}  // namespace

std::string ChartOptionCaption(int index) {
    return kCharts.at(index).caption;
}

std::optional<IssueNo> ChartWindowStart(SQLite::Database& db, IssueNo target) {
    // The inner query takes the newest kPerDrawRows + 1 draws at or before target, and the outer
    // query picks the oldest of them. The result is nullopt only when no draw is stored at or
    // before target.
    SQLite::Statement query(db,
                            "SELECT 总期数 FROM (SELECT 总期数 FROM 历史记录 WHERE 总期数<=? "
                            "ORDER BY 总期数 DESC LIMIT ?) ORDER BY 总期数 ASC LIMIT 1");
    query.bind(1, target);
    query.bind(2, kPerDrawRows + 1);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getInt();
}

std::optional<ChartData> ComputeStatisticChart(SQLite::Database& db, int index,
                                               PerNumberTable& recent, PerNumberTable& omission) {
    // An index outside the table yields nullopt, unlike a damaged or empty history, which still
    // returns a chart.
    if (index < 0 || index >= kChartOptionCount) return std::nullopt;
    const ComingIssue coming = ReadComingIssue(db);
    ChartData chart;
    // A damaged stored issue leaves no target, so the chart carries only that issue, with no title
    // or rows.
    if (coming.damaged) {
        chart.damagedIssue = coming.damaged;
        return chart;
    }
    const IssueNo target = coming.next;
    const std::optional<IssueNo> start = ChartWindowStart(db, target);

    chart.historyEmpty = !start.has_value();
    if (index == kHotColdChart) {
        chart.title = "[" + TwoDigits(kLowestNumber) + "->" + TwoDigits(kHighestNumber) + "]在近" +
                      std::to_string(kHotColdIssues) + "期内开出次数统计";
        if (start) CountRecentAppearances(db, target, HotColdLow(db, *start, target), recent);
        chart.rows = PerNumberRows(recent, start.has_value());
        return chart;
    }
    if (index == kOmissionChart) {
        chart.title = "第 " + std::to_string(target) + " 期号码遗漏分析";
        if (start) ComputeOmission(db, target, omission);
        chart.rows = PerNumberRows(omission, start.has_value());
        return chart;
    }
    const ChartEntry& entry = kCharts[index];
    chart.title = "最近" + std::to_string(kPerDrawRows) + "期" + entry.titleSuffix;
    chart.type = ChartType::Line;
    // Without history the line chart still gets kPerDrawRows blank rows.
    chart.rows =
        start ? PerDrawRows(db, entry.column, *start, target) : std::vector<ChartRow>(kPerDrawRows);
    return chart;
}

// For example, index 14 gives zone 1 and index 16 gives zone 3; any other index gives 0.
int ChartedCustomZone(int index) {
    return index >= kFirstCustomZoneChart && index < kChartOptionCount
               ? index - kFirstCustomZoneChart + 1
               : 0;
}

// zone must be 1 to 3, as from a nonzero ChartedCustomZone result.
std::string EmptyCustomZoneMessage(int zone) {
    return std::string("没有号码属于'") + kCustomZoneNames[zone - 1] +
           "'!可以在'过滤条件'中设定自定义区间！";
}

}  // namespace quorvex
