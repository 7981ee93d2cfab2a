#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "history/HistoryContext.h"
#include "history/StoreDraws.h"
#include "model/Numbers.h"

namespace quorvex {

enum class UpdateOutcome {
    Stored,             // every draw found is stored
    FoundNoDraw,        // the text holds no valid draw of the searched issues
    FetchFailed,        // nothing came back: no connection, a server failure, an empty body
    TextTooLarge,       // the body passed kMaxUpdateTextBytes
    DamagedHistory,     // a stored issue is damaged, so the text was not searched
    HistoryUnreadable,  // the latest stored issue could not be read
    StoreFailed,        // storing failed, and none of the draws found is stored
};

// Every outcome but Stored leaves the history as it was.
struct OnlineUpdateResult {
    UpdateOutcome outcome = UpdateOutcome::FetchFailed;
    int found = 0;                  // valid draws of the searched issues in the text
    std::int64_t damagedIssue = 0;  // DamagedHistory: the stored issue outside 1..kHighestIssue
    IssueNo failedIssue = 0;        // StoreFailed: the draw not stored, 0 at the commit
    std::string cause;              // HistoryUnreadable, StoreFailed: why, for the player

    bool Fetched() const {
        return outcome != UpdateOutcome::FetchFailed && outcome != UpdateOutcome::TextTooLarge;
    }
};

// Stores, in ascending issue order and all in one transaction (StoreDraws), every valid
// draw the normalised text holds for the issues from ten below the latest stored one up to
// 3000 above it (never below 1), storing the recent ones again. An empty history takes
// every draw whose issue has at least five digits. Issues above kHighestIssue are never
// read. An empty text is nothing fetched. The grid is disabled meanwhile; the progress is
// told after each draw stored. Never throws.
OnlineUpdateResult ApplyUpdateText(HistoryContext& context, std::string_view normalisedText,
                                   const StoreDrawsProgressReport& progress = {}) noexcept;

// Fetches the update text from the address and applies it. abandoned, when given, can end
// the fetch as FetchFailed (FetchUpdateText).
OnlineUpdateResult RunOnlineUpdate(HistoryContext& context, const std::string& url,
                                   const StoreDrawsProgressReport& progress = {},
                                   const std::function<bool()>& abandoned = {});

}  // namespace quorvex
