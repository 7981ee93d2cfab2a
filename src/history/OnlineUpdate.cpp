#include "history/OnlineUpdate.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "history/SaveDraw.h"
#include "history/UpdateFetch.h"
#include "history/UpdateText.h"
#include "store/LatestIssue.h"

namespace quorvex {

namespace {

// Recent draws are fetched again so a corrected draw replaces the stored one.
constexpr std::int64_t kIssuesReread = 10;
constexpr std::int64_t kIssuesAhead = 3000;
// An empty history has no issue to search near, so every group of five digits or more
// that a valid draw follows is taken as an issue: shorter groups are dates, times and
// the draws' own numbers.
constexpr IssueNo kLowestIssueOfAnEmptyHistory = 10'000;

std::vector<UpdateIssue> IssuesToRead(IssueNo latest, std::string_view text) {
    if (latest == 0) return IndexUpdateIssues(text, kLowestIssueOfAnEmptyHistory, kHighestIssue);
    // Issue numbers start at 1, so a stray "#0#" in the text is never read as a draw.
    const auto first = static_cast<IssueNo>(std::max<std::int64_t>(latest - kIssuesReread, 1));
    const auto last =
        static_cast<IssueNo>(std::min<std::int64_t>(latest + kIssuesAhead, kHighestIssue));
    return IndexUpdateIssues(text, first, last);
}

void SaveDrawsOfText(HistoryContext& context, std::string_view text, OnlineUpdateResult& result) {
    const ComingIssue coming = ReadComingIssue(context.db);
    if (coming.damaged) {
        result.damagedIssue = coming.damaged;
        return;
    }
    for (const UpdateIssue& candidate : IssuesToRead(coming.next - 1, text)) {
        const auto numbers = ParseUpdateDraw(text, candidate.issueEnd);
        if (numbers) {
            if (SaveDraw(context, candidate.issue, *numbers))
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
