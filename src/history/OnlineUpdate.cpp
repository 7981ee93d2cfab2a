#include "history/OnlineUpdate.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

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

// The valid draws of the searched issues, in ascending issue order.
std::vector<Draw> DrawsOfText(IssueNo latest, std::string_view text) {
    std::vector<Draw> draws;
    for (const UpdateIssue& candidate : IssuesToRead(latest, text))
        if (const auto numbers = ParseUpdateDraw(text, candidate.issueEnd))
            draws.push_back({candidate.issue, *numbers});
    return draws;
}

void StoreDrawsOfText(HistoryContext& context, std::string_view text,
                      const StoreDrawsProgressReport& progress, OnlineUpdateResult& result) {
    ComingIssue coming;
    try {
        coming = ReadComingIssue(context.db);
    } catch (const std::exception& failure) {
        result.outcome = UpdateOutcome::HistoryUnreadable;
        result.cause = std::string("原因：") + failure.what();
        return;
    }
    if (coming.damaged) {
        result.outcome = UpdateOutcome::DamagedHistory;
        result.damagedIssue = *coming.damaged;
        return;
    }
    const std::vector<Draw> draws = DrawsOfText(coming.next - 1, text);
    result.found = static_cast<int>(draws.size());
    if (draws.empty()) {
        result.outcome = UpdateOutcome::FoundNoDraw;
        return;
    }
    if (const auto failure = StoreDraws(context, draws, progress)) {
        result.outcome = UpdateOutcome::StoreFailed;
        result.failedIssue = failure->issue;
        result.cause = failure->cause;
        return;
    }
    result.outcome = UpdateOutcome::Stored;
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

OnlineUpdateResult ApplyUpdateText(HistoryContext& context, std::string_view normalisedText,
                                   const StoreDrawsProgressReport& progress) noexcept {
    OnlineUpdateResult result;
    const GridDisabled gridDisabled(context.grid);
    if (normalisedText.empty()) return result;
    try {
        StoreDrawsOfText(context, normalisedText, progress, result);
    } catch (const std::exception& failure) {
        // Only finding the draws in the text is left to fail here (out of memory): nothing
        // has been stored.
        result.outcome = UpdateOutcome::StoreFailed;
        result.cause = std::string("原因：") + failure.what();
    }
    return result;
}

OnlineUpdateResult RunOnlineUpdate(HistoryContext& context, const std::string& url,
                                   const StoreDrawsProgressReport& progress,
                                   const std::function<bool()>& abandoned) {
    const FetchedUpdateText fetched = FetchUpdateText(url, abandoned);
    if (fetched.outcome == FetchOutcome::Fetched)
        return ApplyUpdateText(context, fetched.normalised, progress);
    OnlineUpdateResult result;
    result.outcome = fetched.outcome == FetchOutcome::TooLarge ? UpdateOutcome::TextTooLarge
                                                               : UpdateOutcome::FetchFailed;
    return result;
}

}  // namespace quorvex
