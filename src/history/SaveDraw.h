#pragma once

#include "history/DrawNumbers.h"
#include "history/HistoryContext.h"
#include "model/Numbers.h"

namespace quorvex {

// Stores the draw of an issue, adding its row or overwriting the stored one in place,
// together with its statistics and the 邻号, 重号 and 温度值 of the later draws that count
// it among their previous draws (RecomputeDrawsAfter), as one transaction: true when all
// are stored; false when anything failed, and then the history is exactly as it was. The
// grid is reloaded before and after; after a failure it is shown in record mode. Never
// throws and shows nothing: the caller tells the player. The numbers are not checked here;
// the callers do that. An issue above kHighestIssue is refused (false).
bool SaveDraw(HistoryContext& context, IssueNo issue, const DrawNumbers& numbers) noexcept;

// What SaveDraw stores, inside whatever transaction the connection has open: the draw's
// row and its statistics, all or nothing, without touching the grid. Throws on any
// failure, and then the history is as it was before the call.
void SaveDrawInTransaction(HistoryContext& context, IssueNo issue, const DrawNumbers& numbers);

}  // namespace quorvex
