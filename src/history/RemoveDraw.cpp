#include "history/RemoveDraw.h"

#include <SQLiteCpp/Statement.h>

#include "history/DrawStatistics.h"
#include "store/ScopedSavepoint.h"
#include "store/WriteInProgress.h"

namespace quorvex {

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
            RecomputeDrawsAfter(context, issue);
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
