#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "filters/ConditionCatalogue.h"
#include "filters/FilterSettings.h"
#include "filters/NearestKept.h"
#include "model/NumberZones.h"
#include "model/Numbers.h"
#include "pipeline/IssueRowSearch.h"
#include "pipeline/PickMasks.h"
#include "pipeline/PrizeTable.h"

namespace quorvex {

// Why the program keeps or drops one ticket for an issue: condition by condition as the filter
// run of the issue measures it, what the pick, 日志表, the wheel and the stored draw say of it,
// and what a change would take.
struct ExplainRequest {
    IssueNo issue = 0;
    CompactTicket ticket{};  // seven ascending numbers 1..35 (ReadTicketEntry)
    const FilterSettings& filters;
    const NumberZones& zones;  // as the run saves them before its passes
    PickMasks pick;            // the pick the issue's tickets came from
    const PrizeTable& prizes;
};

struct ConditionAnswer {
    int n = 0;
    std::string name;
    std::optional<std::int32_t> value;  // none: a history condition without a draw before
    std::string allowed;                // as the condition list describes the values
    bool ticked = false;
    std::optional<bool> passes;  // none where the value is
};

// The wheel of an issue whose tickets one 保N型 run kept.
struct WheelAnswer {
    int N = 0;
    bool kept = false;  // the ticket is one of the wheel's
    // Otherwise: the kept tickets that share N numbers or more with it, by ticket order.
    std::int64_t sharing = 0;
    std::vector<CompactTicket> firstSharing;
};

struct DrawAnswer {
    TicketNumbers basic{};  // as stored
    int special = 0;
    std::vector<int> matched;  // the ticket's numbers among the basic ones, ascending
    bool holdsSpecial = false;
    std::optional<std::string> prize;  // the level of the prize table it won
};

struct Explanation {
    IssueNo issue = 0;
    CompactTicket ticket{};
    std::array<ConditionAnswer, kConditionCount> conditions;
    // The first pass of the run that marks it -1; nullopt when the run keeps it.
    std::optional<int> droppedBy;
    // The other ticked conditions it fails, ascending.
    std::vector<int> alsoFails;
    // The ticked history condition at which the run stops for want of a draw before the issue.
    std::optional<int> runStop;
    bool pickMade = false;  // a pick makes tickets at all
    bool inPick = false;
    bool holdsBankers = false;
    std::vector<int> outsidePick;     // its numbers the pick lacks
    std::vector<int> missingBankers;  // the bankers it lacks
    std::vector<LogTableRow> log;     // the issue's rows holding the ticket
    std::optional<WheelAnswer> wheel;
    std::optional<DrawAnswer> draw;
    // For a dropped ticket: the tickets the run keeps that change the fewest numbers.
    std::optional<NearestKept> nearest;

    bool Kept() const { return !droppedBy; }
};

inline constexpr std::size_t kListedSharing = 5;

// Reads what it needs by index: the issue's settings, the draws before it, its draw and the
// rows of 日志表 that hold the ticket, never the issue's tickets at large (but a wheeled
// issue's kept ones, when the ticket is not among them). Database errors are thrown.
Explanation ExplainTicket(SQLite::Database& db, const ExplainRequest& request);

// The answer in the player's words, one sentence per part, for the page and the command line.
std::string VerdictText(const Explanation& explanation);
std::string PickText(const Explanation& explanation);
std::string LogText(const Explanation& explanation);
std::string WheelText(const Explanation& explanation);    // empty without a wheel
std::string DrawText(const Explanation& explanation);     // empty without a stored draw
std::string NearestText(const Explanation& explanation);  // empty for a kept ticket

// A condition's line of the table: its value, its tick and its result.
std::string ValueText(const ConditionAnswer& answer);
std::string ResultText(const ConditionAnswer& answer);

// What turns one ticket into another: "换出 05 12,换入 07 30".
std::string ChangeText(const CompactTicket& from, const CompactTicket& to);

// Numbers as the answer lists them: "01 05 09".
template <typename Numbers>
std::string NumbersLine(const Numbers& numbers) {
    std::string line;
    for (int number : numbers) line += (line.empty() ? "" : " ") + TwoDigits(number);
    return line;
}

}  // namespace quorvex
