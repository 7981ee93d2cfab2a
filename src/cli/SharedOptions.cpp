#include "cli/SharedOptions.h"

#include <algorithm>

#include "cli/NumberList.h"
#include "filters/ConditionCatalogue.h"
#include "filters/ConditionScheme.h"
#include "filters/CustomZoneCounts.h"
#include "store/LatestIssue.h"

namespace quorvex::cli {

void AddIssueOption(CLI::App& command, IssueNo& issue, const std::string& description) {
    command.add_option("issue", issue, description)->check(CLI::Range(1, kHighestIssue));
}

void PickOptions::AddTo(CLI::App& command) {
    command.add_option("--pick", pickText_, "The picked numbers, e.g. 1-10,15")
        ->type_name("NUMBERS")
        ->required()
        ->delimiter(',');
    command.add_option("--bankers", bankerText_, "Numbers every ticket holds (胆码)")
        ->type_name("NUMBERS")
        ->delimiter(',');
}

void PickOptions::Parse() {
    picked_ = ParseNumberList(pickText_, kLowestNumber, kHighestNumber, "--pick");
    bankers_ = ParseNumberList(bankerText_, kLowestNumber, kHighestNumber, "--bankers");
    for (int n : bankers_)
        if (std::binary_search(picked_.begin(), picked_.end(), n))
            throw CLI::ValidationError("--bankers", std::to_string(n) + " is picked as well");
}

PickPanel PickOptions::Panel() const {
    PickPanel panel;
    for (int n : picked_) panel.SetState(n, PickState::Picked);
    for (int n : bankers_) panel.SetState(n, PickState::Banker);
    return panel;
}

void ConditionOptions::AddTo(CLI::App& command) {
    command
        .add_option("--conditions", text_,
                    "The ticked conditions, e.g. 1-12; default: as the window kept them, or all "
                    "before the window has kept any, a custom zone's only while it has members")
        ->type_name("LIST")
        ->delimiter(',');
}

void ConditionOptions::Parse() {
    conditions_ = ParseNumberList(text_, 1, kConditionCount, "--conditions");
}

FilterSettings ConditionOptions::Ticked(const NumberZones& zones, SQLite::Database& db) const {
    FilterSettings settings;
    if (text_.empty()) {
        const CustomZoneCounts counts = CountCustomZoneMembers(zones);
        FollowCustomZones(settings, counts);
        if (const std::optional<ConditionScheme> kept = LoadSessionState(db))
            TakeKeptTicks(settings, kept->ticked, counts);
    } else {
        for (int n = 1; n <= kConditionCount; ++n) settings.SetTicked(n, false);
        for (int n : conditions_) settings.SetTicked(n, true);
    }
    return settings;
}

}  // namespace quorvex::cli
