#pragma once

#include <cstdint>

#include "history/HistoryContext.h"
#include "model/Numbers.h"

namespace quorvex {

enum class RemoveDrawOutcome {
    Removed,
    NotStored,        // nothing to remove; the history is unchanged
    WriteInProgress,  // a long step holds a transaction on the connection; nothing done
    Failed,           // the history is exactly as it was
};

// Deletes the stored draw of an issue and measures again the later draws that counted it
// among their previous draws, as one transaction, so they carry the statistics they would
// have had if it had never been stored. The only way to take back a draw
// stored by mistake, such as an issue with a digit too many, which would otherwise stay
// the latest issue for good. Refuses while a long step keeps a transaction open on the
// connection, since the removal would join it and be undone with it. The grid is reloaded
// before and after; after a failure it is shown in record mode. Never throws and shows
// nothing: the caller tells the player. The issue is wide, as a damaged row's may be.
RemoveDrawOutcome RemoveDraw(HistoryContext& context, std::int64_t issue) noexcept;

}  // namespace quorvex
