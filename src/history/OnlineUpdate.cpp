#include "history/OnlineUpdate.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "history/SaveDraw.h"
#include "history/UpdateFetch.h"
#include "history/UpdateText.h"
#include "store/LatestIssue.h"

namespace quorvex {

namespace {

// Recent draws are fetched again so a corrected draw replaces the stored one.
constexpr std::int64_t kIssuesReread = 10;
constexpr std::int64_t kIssuesAhead = 3000;

void SaveDrawsOfText(HistoryContext& context, std::string_view text, OnlineUpdateResult& result) {
    const std::int64_t latest = LatestIssue(context.db);
    // Issue numbers start at 1, so a stray "#0#" in the text is never read as a draw.
    const std::int64_t first = std::max<std::int64_t>(latest - kIssuesReread, 1);
    const std::int64_t last =
        std::min<std::int64_t>(latest + kIssuesAhead, std::numeric_limits<IssueNo>::max());
    for (std::int64_t issue = first; issue <= last; ++issue) {
        const auto numbers = ParseUpdateDraw(static_cast<IssueNo>(issue), text);
        if (numbers) {
            if (SaveDraw(context, static_cast<IssueNo>(issue), *numbers))
                ++result.saved;
            else
                ++result.failed;
        }
        context.yield.Pump();
    }
}

class GridDisabled {
  public:
    explicit GridDisabled(HistoryGridHooks& grid) : grid_(grid) {
        grid_.SetHistoryGridEnabled(false);
    }
    ~GridDisabled() { grid_.SetHistoryGridEnabled(true); }
    GridDisabled(const GridDisabled&) = delete;
    GridDisabled& operator=(const GridDisabled&) = delete;

  private:
    HistoryGridHooks& grid_;
};

}  // namespace

OnlineUpdateResult ApplyUpdateText(HistoryContext& context, std::string_view normalisedText) {
    OnlineUpdateResult result;
    result.fetched = !normalisedText.empty();
    const GridDisabled gridDisabled(context.grid);
    if (result.fetched) SaveDrawsOfText(context, normalisedText, result);
    return result;
}

OnlineUpdateResult RunOnlineUpdate(HistoryContext& context, const std::string& url) {
    return ApplyUpdateText(context, FetchUpdateText(url));
}

}  // namespace quorvex
