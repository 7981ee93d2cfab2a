#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "history/HistoryContext.h"

namespace quorvex {

struct OnlineUpdateResult {
    bool fetched = false;  // a non-empty text came back
    int saved = 0;         // draws stored with their statistics
    int failed = 0;        // draws found but not stored (each left the history unchanged)
    // A stored issue outside 1..kHighestIssue: the text was not searched, since the history
    // names no issue to search near until that row is removed.
    std::optional<std::int64_t> damagedIssue;

    bool FoundNoDraw() const { return saved == 0 && failed == 0; }
};

// Saves, in ascending issue order and each on its own, every valid draw the normalised
// text holds for the issues from ten below the latest stored one up to 3000 above it
// (never below 1), re-saving the recent ones. An empty history takes every draw whose
// issue has at least five digits. Issues above kHighestIssue are never read. The grid is
// disabled meanwhile and the window kept painted after every issue tried. Throws only
// when the latest stored issue cannot be read; then nothing has been saved.
OnlineUpdateResult ApplyUpdateText(HistoryContext& context, std::string_view normalisedText);

// Fetches the update text from the address and applies it.
OnlineUpdateResult RunOnlineUpdate(HistoryContext& context, const std::string& url);

}  // namespace quorvex
