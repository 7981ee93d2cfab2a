#include "filters/IssueConditions.h"

#include "model/HistoryWindow.h"

namespace quorvex {

IssueConditions::IssueConditions(SQLite::Database& db, IssueNo issue, const FilterSettings& filters,
                                 const NumberZones& zones)
    : issue_(issue), filters_(filters) {
    // A window of its own: the one the window shares keeps what the last pass left in it.
    HistoryWindow recentDraws;
    // No issue stored at or before this one counts as no draw before it, as the passes take it.
    loadedDraws_ = LoadHistoryWindow(db, recentDraws, issue).value_or(0);
    tests_.reserve(kConditionCount);
    for (int n = 1; n <= kConditionCount; ++n) {
        ConditionTest& test = tests_.emplace_back(db, n);
        test.UseZones(zones);
        if (loadedDraws_ > 0) test.UseHistory(recentDraws, loadedDraws_);
    }
    for (int n = 1; n <= kConditionCount && !runStop_; ++n) {
        if (!filters_.Ticked(n)) continue;
        if (!Measurable(n))
            runStop_ = n;
        else
            run_.push_back(&tests_[n - 1]);
    }
}

bool IssueConditions::Measurable(int n) const {
    return loadedDraws_ > 0 || KindOf(n) != ConditionKind::History;
}

std::optional<int> IssueConditions::DroppedBy(const CompactTicket& ticket) const {
    for (const ConditionTest* test : run_)
        if (!test->Passes(ticket)) return test->Condition();
    return std::nullopt;
}

}  // namespace quorvex
