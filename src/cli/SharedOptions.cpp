/*
 * Declares and reads the options several commands share: the issue argument, the --pick and
 * --bankers number sets, and the --conditions list. During CLI parsing the options only collect
 * raw text. Parse must run afterwards to turn that text into numbers and check it. Panel and
 * Ticked read the parsed results. Problems leave as CLI::ValidationError naming the option.
 */
#include "cli/SharedOptions.h"

#include <algorithm>
#include <cstdint>

#include "cli/NumberList.h"
#include "cli/WholeNumber.h"
#include "filters/ConditionCatalogue.h"
#include "filters/ConditionScheme.h"
#include "filters/CustomZoneCounts.h"
#include "pipeline/CountCombinations.h"
#include "store/LatestIssue.h"

namespace quorvex::cli {

void AddIssueOption(CLI::App& command, IssueNo& issue, const std::string& description) {
    // WholeNumber limits the issue to 1 through kHighestIssue.
    command.add_option("issue", issue, description)->transform(WholeNumber(1, kHighestIssue));
}

void PickOptions::AddTo(CLI::App& command) {
    command.add_option("--pick", pickText_, "The picked numbers, e.g. 1-10,15")
        ->type_name("NUMBERS")
        ->required()
        ->delimiter(',');
    command
        .add_option("--bankers", bankerText_,
                    "Numbers every ticket holds (胆码); a number given in --pick as well is a "
                    "banker")
        ->type_name("NUMBERS")
        ->delimiter(',');
}

void PickOptions::Parse() {
    picked_ = ParseNumberList(pickText_, kLowestNumber, kHighestNumber, "--pick");
    // --bankers is optional. With no text, ParseNumberList gets no arguments and returns an empty
    // list.
    bankers_ = ParseNumberList(bankerText_, kLowestNumber, kHighestNumber, "--bankers");
    // A banker is a state of its own on the condition page, never a picked number as well.
    std::erase_if(picked_,
                  [&](int n) { return std::binary_search(bankers_.begin(), bankers_.end(), n); });
    const auto bankers = static_cast<std::int32_t>(bankers_.size());
    if (bankers > kTicketSize)
        throw CLI::ValidationError("--bankers", "胆码有 " + std::to_string(bankers) +
                                                    " 个,一注只有 " + std::to_string(kTicketSize) +
                                                    " 个号码");
    const auto numbers = static_cast<std::int32_t>(picked_.size()) + bankers;
    // A count of zero means these numbers, with these bankers, cannot form a single ticket.
    if (CountCombinations(numbers, kTicketSize, bankers) == 0)
        throw CLI::ValidationError("--pick", "选取的号码连同胆码只有 " + std::to_string(numbers) +
                                                 " 个,组不成一注,请至少给出 " +
                                                 std::to_string(kTicketSize) + " 个号码");
}

PickPanel PickOptions::Panel() const {
    PickPanel panel;
    // Parse has already removed the overlap between the two lists, so each number gets exactly one
    // state.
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
    // Without --conditions, the settings start from the custom-zone defaults, and any ticks the
    // window kept in the database are laid over them.
    if (text_.empty()) {
        const CustomZoneCounts counts = CountCustomZoneMembers(zones);
        FollowCustomZones(settings, counts);
        if (const std::optional<ConditionScheme> kept = LoadSessionState(db))
            TakeKeptTicks(settings, kept->ticked, counts);
    } else {
        // An explicit list unticks every condition first, so only the listed ones stay ticked. For
        // example, --conditions 1-3 ticks 1, 2 and 3 and nothing else.
        for (int n = 1; n <= kConditionCount; ++n) settings.SetTicked(n, false);
        for (int n : conditions_) settings.SetTicked(n, true);
    }
    return settings;
}

}  // namespace quorvex::cli
