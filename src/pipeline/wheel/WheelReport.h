#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>

#include "model/Numbers.h"
#include "pipeline/PickMasks.h"
#include "pipeline/PipelineContext.h"
#include "pipeline/wheel/Refilter.h"
#include "pipeline/wheel/WheelCoverage.h"

namespace quorvex {

// The guarantee a wheel gave every ticket of the issue (its 缩水标记, 4..7); nullopt when the
// issue is empty or its tickets were not all kept by one wheel run.
std::optional<int> IssueGuarantee(SQLite::Database& db, IssueNo issue);

// Whether a 保N型 wheel keeps its word over the tickets the conditions leave.
struct GuaranteeCheck {
    int N = 0;
    std::int64_t pickTickets = 0;
    std::int64_t uncovered = 0;    // tickets of the pick no kept ticket meets in N numbers
    WheelHoles holes;              // those of them the ticked conditions keep
    std::int64_t keptOutside = 0;  // the issue's tickets the pick or the conditions reject now
};

struct WheelReport {
    IssueNo issue = 0;
    std::int64_t tickets = 0;
    BestMatches matches;
    std::optional<GuaranteeCheck> guarantee;  // for a wheeled issue
};

struct WheelReportRequest {
    IssueNo issue = 0;
    PickMasks pick;  // the pick the tickets came from
    ConditionChoice conditions;
};

// The report over the issue's tickets (after "过滤缩水" typically): every draw of the pick and
// every draw of 35 against them, and for a wheeled issue its guarantee over the pick's tickets
// that the conditions leave. The table keeps only what the wheel kept, so the conditions are
// run again (RefilterTickets), over the tickets that matter only: the pick's tickets the kept
// ones do not cover (the holes are those the conditions keep) and the kept ones. A wheel that
// covers the whole pick needs no filtering at all.
// nullopt after a stop, or once the player has been told why there is no report (no ticket,
// damaged rows, a database failure).
std::optional<WheelReport> ReportWheel(PipelineContext& context, const WheelReportRequest& request);

// What either front end says of a report a stop cut short.
inline constexpr const char* kWheelReportStopped = "已停止,没有生成覆盖报告。";

// Whether the wheel keeps its word, and a note when the issue holds tickets the pick or the
// conditions now reject; lines separated by CR LF, the holes themselves not listed.
std::string GuaranteeVerdict(const GuaranteeCheck& check);

// The report as the player reads it, lines separated by CR LF.
std::string WheelReportText(const WheelReport& report);

}  // namespace quorvex
