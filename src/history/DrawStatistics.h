#pragma once

#include <cstdint>

#include "history/HistoryContext.h"
#include "model/Numbers.h"

namespace quorvex {

// Writes the statistics of the stored draws first..last (sum, span, odd count, AC value,
// neighbour, repeat, temperature and consecutive counts, zone counts over the seven basic
// numbers) and 已完成 = "Y", all or nothing, then shows the grid in record mode. Each draw
// is measured against the draws stored before its own issue. Throws on any failure,
// leaving the rows as they were; a basic number outside 1..35 is such a failure.
void ComputeDrawStatistics(HistoryContext& context, IssueNo first, IssueNo last);

// Rewrites 邻号, 重号 and 温度值 of the stored draws first..last, measured as above against
// the draws stored before each, all or nothing; the grid is left alone. Only these three
// read earlier draws: the others depend on the draw alone, and the custom-zone columns may
// hold the custom-zone recount's values, which a rewrite would lose. Throws on any
// failure, leaving the rows as they were.
void RecomputePreviousDrawStatistics(HistoryContext& context, IssueNo first, IssueNo last);

// Rewrites, as above, those three of the draws stored after issue that count it among their
// previous draws: a draw stored, changed or removed below the latest one changes what they
// measure. Throws on any failure, leaving the rows as they were. The issue is wide, as a
// damaged row's may be.
void RecomputeDrawsAfter(HistoryContext& context, std::int64_t issue);

}  // namespace quorvex
