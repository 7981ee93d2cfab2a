#include "history/RemoveDraw.h"

#include <SQLiteCpp/Statement.h>

#include <optional>
#include <utility>

#include "history/DrawStatistics.h"
#include "store/LatestIssue.h"
#include "store/ScopedSavepoint.h"
#include "store/WriteInProgress.h"

namespace quorvex {

namespace {

// A stored draw's window holds ten places counting the draw itself, so a draw is one of
// the previous draws of the nine stored after it and of no other.
constexpr int kDrawsMeasuredAgainstADraw = HistoryWindow::kRows - 2;

// The first and the last of the draws stored after issue that counted it among their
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

RemoveDrawOutcome RemoveDraw(HistoryContext& context, std::int64_t issue) noexcept {
    try {
        if (WriteInProgress(context.db)) return RemoveDrawOutcome::WriteInProgress;
        context.grid.ReloadHistoryGrid();
        {
            ScopedSavepoint savepoint(context.db, "remove_draw");
            SQLite::Statement remove(context.db, "DELETE FROM 历史记录 WHERE 总期数=?");
            remove.bind(1, issue);
            if (remove.exec() == 0) return RemoveDrawOutcome::NotStored;
            // Measured once the row is gone, each of them gets the draw before the
            // removed one in its place.
            if (const auto later = DrawsMeasuredAgainst(context.db, issue))
                RecomputePreviousDrawStatistics(context, later->first, later->second);
            savepoint.Release();
        }
        context.grid.ReloadHistoryGrid();
        return RemoveDrawOutcome::Removed;
    } catch (...) {
        context.grid.ShowHistoryGrid(HistoryGridMode::Record);
        return RemoveDrawOutcome::Failed;
    }
}

}  // namespace quorvex
