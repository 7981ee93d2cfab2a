#pragma once

#include <SQLiteCpp/Database.h>

#include <optional>
#include <vector>

#include "filters/ConditionTest.h"
#include "filters/FilterSettings.h"
#include "model/NumberZones.h"
#include "model/Numbers.h"

namespace quorvex {

// The fifteen conditions prepared as the filter run of one issue prepares its passes: the
// stored settings, the zones as given (the run saves the page's zones before its passes) and,
// for the history conditions, the draws stored before the issue. One ticket or millions are
// then judged in memory, each exactly as the run's passes would mark it.
class IssueConditions {
  public:
    // Database errors are thrown.
    IssueConditions(SQLite::Database& db, IssueNo issue, const FilterSettings& filters,
                    const NumberZones& zones);

    IssueNo Issue() const { return issue_; }
    // n in 1..15.
    const ConditionTest& Test(int n) const { return tests_[n - 1]; }
    bool Ticked(int n) const { return filters_.Ticked(n); }
    // The draws before the issue the history conditions measure against (0..10).
    int LoadedDraws() const { return loadedDraws_; }
    // A history condition measures nothing without a draw before the issue.
    bool Measurable(int n) const;
    // The ticked history condition whose pass finds no draw before the issue: the run reports
    // it and ends there, so no later condition marks a ticket.
    std::optional<int> RunStop() const { return runStop_; }

    // The first condition of the run that drops the ticket; nullopt when the run keeps it.
    std::optional<int> DroppedBy(const CompactTicket& ticket) const;
    bool Keeps(const CompactTicket& ticket) const {
        for (const ConditionTest* test : run_)
            if (!test->Passes(ticket)) return false;
        return true;
    }

  private:
    IssueNo issue_;
    FilterSettings filters_;
    int loadedDraws_ = 0;
    std::optional<int> runStop_;
    std::vector<ConditionTest> tests_;       // conditions 1..15
    std::vector<const ConditionTest*> run_;  // the passes the run makes, in its order
};

}  // namespace quorvex
