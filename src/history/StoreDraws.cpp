#include "history/StoreDraws.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <cstdint>
#include <exception>
#include <string>

#include "history/SaveDraw.h"
#include "store/DiskFull.h"
#include "store/ScopedSavepoint.h"
#include "store/StatementPump.h"
#include "store/WriteInProgress.h"

namespace quorvex {

namespace {

// A stored draw with its statistics and its share of the index, roughly: what a full disk
// would have had to take on top of the rollback journal.
constexpr std::int64_t kBytesPerStoredDraw = 128;

std::optional<StoreDrawsFailure> OrderFailure(std::span<const Draw> draws) {
    for (std::size_t i = 1; i < draws.size(); ++i)
        if (draws[i].issue <= draws[i - 1].issue)
            return StoreDrawsFailure{draws[i].issue,
                                     "开奖数据没有按期号从小到大排列：第 " +
                                         std::to_string(draws[i].issue) + " 期排在第 " +
                                         std::to_string(draws[i - 1].issue) + " 期之后。"};
    return std::nullopt;
}

std::string FailureCause(SQLite::Database& db, const std::exception& failure,
                         std::size_t drawCount) {
    if (const auto* engine = dynamic_cast<const SQLite::Exception*>(&failure)) {
        const std::string diskFull = DiskFullExplanation(
            db, *engine, static_cast<std::int64_t>(drawCount) * kBytesPerStoredDraw);
        if (!diskFull.empty()) return diskFull;
        if ((engine->getErrorCode() & 0xff) == SQLITE_READONLY)
            return "数据文件不能写入(只读),请检查数据文件夹和数据文件的写入权限后再试。";
    }
    return std::string("原因：") + failure.what();
}

// Stores every draw in one outer savepoint; throws on the first failure, which rolls all of
// them back. `current` names the draw being stored, 0 once the last one is in.
void StoreAll(HistoryContext& context, std::span<const Draw> draws,
              const StoreDrawsProgressReport& progress, IssueNo& current) {
    // The commit's disk sync lets the window repaint too.
    const StatementPump pump(context.db, context.yield);
    ScopedSavepoint savepoint(context.db, "store_draws");
    const int total = static_cast<int>(draws.size());
    int stored = 0;
    for (const Draw& draw : draws) {
        current = draw.issue;
        SaveDrawInTransaction(context, draw.issue, draw.numbers);
        if (progress) progress({++stored, total, draw.issue});
        // A draw's statements are too short for the pump; the window is served between
        // draws the way the pump serves it, since the connection is no freer here.
        context.yield.PumpWithinStatement();
    }
    current = 0;
    savepoint.Release();
}

}  // namespace

std::optional<StoreDrawsFailure> StoreDraws(HistoryContext& context, std::span<const Draw> draws,
                                            const StoreDrawsProgressReport& progress) noexcept {
    IssueNo current = 0;
    try {
        if (WriteInProgress(context.db)) return StoreDrawsFailure{0, kWriteInProgressMessage};
        if (auto misordered = OrderFailure(draws)) return misordered;
        context.grid.ReloadHistoryGrid();
        StoreAll(context, draws, progress, current);
        context.grid.ReloadHistoryGrid();
        return std::nullopt;
    } catch (const std::exception& failure) {
        // The transaction is gone by now, so the disk's free space is what it will stay.
        std::optional<StoreDrawsFailure> result;
        try {
            result = StoreDrawsFailure{current, FailureCause(context.db, failure, draws.size())};
        } catch (...) {
            result = StoreDrawsFailure{current, {}};
        }
        context.grid.ShowHistoryGrid(HistoryGridMode::Record);
        return result;
    } catch (...) {
        context.grid.ShowHistoryGrid(HistoryGridMode::Record);
        return StoreDrawsFailure{current, {}};
    }
}

}  // namespace quorvex
