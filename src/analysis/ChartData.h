#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/NumberCounts.h"
#include "model/Numbers.h"

namespace quorvex {

inline constexpr int kChartOptionCount = 17;
inline constexpr int kHotColdChart = 0;
inline constexpr int kOmissionChart = 1;
// The option selected when the program starts.
inline constexpr int kStartChart = kOmissionChart;
// How many draws a per-draw chart shows.
inline constexpr int kPerDrawRows = 50;

// The chart control's own type codes.
enum class ChartType { Bar = 1, Line = 3 };

// One category of a chart: an empty label and no value where there is no draw.
struct ChartRow {
    std::string label;
    std::optional<std::int32_t> value;
};

struct ChartData {
    std::string title;
    ChartType type = ChartType::Bar;
    std::vector<ChartRow> rows;
    // Nothing stored yet: the chart is drawn empty and nothing is reported.
    bool historyEmpty = false;
    // A stored issue outside 1..kHighestIssue leaves no issue to chart up to: nothing was
    // computed (no title, no rows) and the player is to be told which row it is.
    std::optional<std::int64_t> damagedIssue;
};

// The caption of the option button of a chart.
std::string ChartOptionCaption(int index);

// The oldest issue a chart looks at: the 51st-latest stored issue up to target, or the
// oldest stored one when there are at most 50; nullopt when nothing is stored.
std::optional<IssueNo> ChartWindowStart(SQLite::Database& db, IssueNo target);

// The data table, title and type of chart `index` for the issue after the latest stored one,
// or only the damaged issue when the history names no such issue.
// The hot/cold and omission charts recount `recent` and `omission` (the window's shared
// per-number tables) and show them; the hot/cold chart counts the stored draws from the 42nd
// after the window start on, which are the last ten once more than 50 are stored. With an
// empty history every row is left without a value. nullopt for an index outside 0..16.
// Throws when the history cannot be read.
std::optional<ChartData> ComputeStatisticChart(SQLite::Database& db, int index,
                                               PerNumberTable& recent, PerNumberTable& omission);

// The custom zone (1..3) a chart plots, 0 for the other charts.
int ChartedCustomZone(int index);
// Shown when the charted custom zone has no member numbers.
std::string EmptyCustomZoneMessage(int zone);

}  // namespace quorvex
