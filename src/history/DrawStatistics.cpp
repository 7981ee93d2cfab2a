#include "history/DrawStatistics.h"

#include <SQLiteCpp/Statement.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/LatestIssue.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {

namespace {

struct StoredDraw {
    IssueNo issue = 0;
    TicketNumbers basic{};
};

struct Statistics {
    std::int32_t sum = 0;
    std::int32_t span = 0;
    std::int32_t odd = 0;
    std::int32_t ac = 0;
    std::int32_t neighbours = 0;
    std::int32_t repeats = 0;
    std::int32_t temperature = 0;
    std::int32_t consecutive = 0;
    std::array<std::int32_t, 4> baseZones{};    // 区间A..区间D
    std::array<std::int32_t, 3> customZones{};  // 自定义区间I..III
};

// A stored draw's window holds ten places counting the draw itself, so a draw is one of
// the previous draws of the nine stored after it and of no other.
constexpr int kDrawsMeasuredAgainstADraw = HistoryWindow::kRows - 2;

constexpr std::array<const char*, 4> kBaseZoneLetters = {"A", "B", "C", "D"};
constexpr std::array<const char*, 3> kCustomZoneLetters = {"A", "B", "C"};

std::vector<StoredDraw> ReadDraws(SQLite::Database& db, IssueNo first, IssueNo last) {
    SQLite::Statement query(db, "select * from 历史记录 where 总期数>=" + std::to_string(first) +
                                    " and 总期数<=" + std::to_string(last) +
                                    " ORDER BY 总期数 ASC");
    std::vector<StoredDraw> draws;
    while (query.executeStep()) {
        StoredDraw draw;
        draw.issue = query.getColumn("总期数").getInt();
        for (int j = 0; j < kTicketSize; ++j)
            draw.basic[j] = query.getColumn(("号码" + std::to_string(j + 1)).c_str()).getInt();
        draws.push_back(draw);
    }
    return draws;
}

// Letters compare exactly: anything but the listed ones counts in no zone.
template <std::size_t N>
void CountZone(const std::string& letter, const std::array<const char*, N>& letters,
               std::array<std::int32_t, N>& counters) {
    for (std::size_t zone = 0; zone < N; ++zone)
        if (letter == letters[zone]) ++counters[zone];
}

void CountZones(const NumberZones& zones, const TicketNumbers& basic, Statistics& statistics) {
    for (auto number : basic) {
        if (number < kLowestNumber || number > kHighestNumber)
            throw std::out_of_range("history number " + std::to_string(number) +
                                    " lies in no zone");
        CountZone(zones(number, NumberZones::kBaseZone), kBaseZoneLetters, statistics.baseZones);
        CountZone(zones(number, NumberZones::kCustomZone), kCustomZoneLetters,
                  statistics.customZones);
    }
}

Statistics Measure(HistoryContext& context, const StoredDraw& draw) {
    Statistics statistics;
    CountZones(context.zones, draw.basic, statistics);

    // The draw itself is stored, so the loader always finds an issue at or before it.
    const int previousDraws =
        LoadHistoryWindow(context.db, context.recentDraws, draw.issue).value();
    context.recentDraws.SetRow(0, draw.basic);

    CaiPiao& caiPiao = context.caiPiao;
    caiPiao.SetHistoryRcord(context.recentDraws);
    caiPiao.curQS = draw.issue;
    caiPiao.beginBit = 1;

    statistics.sum = caiPiao.HeZhi();
    statistics.span = caiPiao.KuaDu();
    statistics.odd = caiPiao.JiShu();
    statistics.ac = caiPiao.ac();
    statistics.neighbours = caiPiao.LinHaoGeSu();
    statistics.repeats = caiPiao.ChongHaoGeSu();
    statistics.temperature = caiPiao.TemperatureN(previousDraws);
    statistics.consecutive = caiPiao.LianHaoGeSu();
    return statistics;
}

// Each binds its statistics to the first places of its UPDATE and returns how many it
// bound; the issue goes in the place after them.
using StatisticsBinder = int (*)(SQLite::Statement&, const Statistics&);

int BindAllStatistics(SQLite::Statement& update, const Statistics& statistics) {
    int column = 0;
    for (auto value :
         {statistics.sum, statistics.span, statistics.odd, statistics.ac, statistics.neighbours,
          statistics.repeats, statistics.temperature, statistics.consecutive})
        update.bind(++column, value);
    for (auto value : statistics.baseZones) update.bind(++column, value);
    for (auto value : statistics.customZones) update.bind(++column, value);
    return column;
}

int BindPreviousDrawStatistics(SQLite::Statement& update, const Statistics& statistics) {
    int column = 0;
    for (auto value : {statistics.neighbours, statistics.repeats, statistics.temperature})
        update.bind(++column, value);
    return column;
}

// Measures the stored draws first..last in ascending order and writes what bind binds, all
// or nothing. False when no draw lies in the range.
bool MeasureAndWrite(HistoryContext& context, IssueNo first, IssueNo last, const char* sql,
                     StatisticsBinder bind) {
    const std::vector<StoredDraw> draws = ReadDraws(context.db, first, last);
    if (draws.empty()) return false;

    ScopedSavepoint savepoint(context.db, "draw_statistics");
    SQLite::Statement update(context.db, sql);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Nothing stops this pass; yielding only keeps the window painted.
        if (i > 0) context.yield.Pump();
        const int bound = bind(update, Measure(context, draws[i]));
        update.bind(bound + 1, draws[i].issue);
        update.exec();
        update.reset();
    }
    savepoint.Release();
    return true;
}

// The first and the last of the draws stored after issue that count it among their
// previous draws. A damaged row above kHighestIssue is not measured: it is only there to
// be removed.
std::optional<std::pair<IssueNo, IssueNo>> DrawsMeasuredAgainst(SQLite::Database& db,
                                                                std::int64_t issue) {
    SQLite::Statement query(db,
                            "SELECT 总期数 FROM 历史记录 WHERE 总期数>? AND 总期数<=? "
                            "ORDER BY 总期数 ASC LIMIT ?");
    query.bind(1, issue);
    query.bind(2, kHighestIssue);
    query.bind(3, kDrawsMeasuredAgainstADraw);
    std::optional<std::pair<IssueNo, IssueNo>> range;
    while (query.executeStep()) {
        const IssueNo later = query.getColumn(0).getInt();
        if (!range) range.emplace(later, later);
        range->second = later;
    }
    return range;
}

}  // namespace

void ComputeDrawStatistics(HistoryContext& context, IssueNo first, IssueNo last) {
    if (MeasureAndWrite(context, first, last,
                        "UPDATE 历史记录 SET 和值=?,跨度=?,奇数=?,AC值=?,邻号=?,重号=?,"
                        "温度值=?,连号=?,区间A=?,区间B=?,区间C=?,区间D=?,自定义区间I=?,"
                        "自定义区间II=?,自定义区间III=?,已完成='Y' WHERE 总期数=?",
                        BindAllStatistics))
        context.grid.ShowHistoryGrid(HistoryGridMode::Record);
}

void RecomputePreviousDrawStatistics(HistoryContext& context, IssueNo first, IssueNo last) {
    MeasureAndWrite(context, first, last,
                    "UPDATE 历史记录 SET 邻号=?,重号=?,温度值=? WHERE 总期数=?",
                    BindPreviousDrawStatistics);
}

void RecomputeDrawsAfter(HistoryContext& context, std::int64_t issue) {
    if (const auto later = DrawsMeasuredAgainst(context.db, issue))
        RecomputePreviousDrawStatistics(context, later->first, later->second);
}

}  // namespace quorvex
