#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "history/DrawNumbers.h"
#include "history/HistoryContext.h"
#include "model/Numbers.h"

namespace quorvex {

// How far StoreDraws has come: told after each draw it stored.
struct StoreDrawsProgress {
    int stored = 0;  // draws stored so far, this one included
    int total = 0;
    IssueNo issue = 0;  // the draw just stored
};
using StoreDrawsProgressReport = std::function<void(const StoreDrawsProgress&)>;

// Why StoreDraws stored nothing.
struct StoreDrawsFailure {
    // The draw that could not be stored; 0 when the failure came before the first draw or
    // while the finished transaction was committed.
    IssueNo issue = 0;
    std::string cause;  // a sentence for the player
};

// Stores the draws, given in ascending issue order with no issue twice, as one transaction:
// every one of them, or after any failure none, the history then exactly as it was. Each is
// stored as SaveDraw stores a draw on its own, measured against the draws stored before it
// (the earlier ones of the sequence included), so the history is the one that saving them
// one after another gives, without a disk sync for each. The numbers are not checked here;
// the callers do that. The progress is told after each draw; a report that throws ends the
// storing there like any failure, with nothing stored. While the transaction is open
// the window is served through context.yield's PumpWithinStatement, its input held back:
// anything it ran on the connection would join the transaction. The grid is reloaded before
// and after; after a failure it is shown in record mode. Refuses while a long step keeps a
// transaction open on the connection, since the draws would stand or fall with that step.
// Never throws and shows nothing: the caller tells the player.
std::optional<StoreDrawsFailure> StoreDraws(HistoryContext& context, std::span<const Draw> draws,
                                            const StoreDrawsProgressReport& progress = {}) noexcept;

}  // namespace quorvex
