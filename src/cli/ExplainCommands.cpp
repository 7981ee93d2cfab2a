// "为什么保留这注号码": why the filter, the wheel and the draw treat seven numbers of an issue
// as they do, and the nearest tickets the conditions keep.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/NumberList.h"
#include "cli/Output.h"
#include "cli/SharedOptions.h"
#include "filters/ConditionScheme.h"
#include "model/TicketEntry.h"
#include "pipeline/ExplainTicket.h"
#include "pipeline/PrizeTable.h"

namespace quorvex::cli {
namespace {

// CLI11 fills the raw word vectors, and Parse then fills ticket, picked and bankers from them.
struct ExplainArguments {
    IssueNo issue = 0;
    std::vector<std::string> numbers;
    std::vector<std::string> pickText;
    std::vector<std::string> bankerText;
    CompactTicket ticket{};  // read from the words once they are parsed
    std::vector<int> picked;
    std::vector<int> bankers;
    ConditionOptions conditions;

    // Throws CLI::ValidationError before the data folder is opened: bad input changes nothing.
    void Parse() {
        std::string typed;
        // The words are joined with spaces so that ReadTicketEntry sees one typed line, for
        // example "01 05 09 12 20 28 33 " with a trailing space.
        for (const std::string& word : numbers) typed += word + " ";
        const TicketEntry entry = ReadTicketEntry(typed);
        // entry.fault becomes the reason reported against the "numbers" argument.
        if (!entry.ticket) throw CLI::ValidationError("numbers", entry.fault);
        ticket = *entry.ticket;
        // Each list is bounded by kLowestNumber..kHighestNumber, and its errors name the option
        // they came from.
        picked = ParseNumberList(pickText, kLowestNumber, kHighestNumber, "--pick");
        bankers = ParseNumberList(bankerText, kLowestNumber, kHighestNumber, "--bankers");
        // The conditions are parsed last, so a bad ticket or number list is reported before any
        // fault in the conditions.
        conditions.Parse();
    }
};

// Produces the ticket's numbers as a JSON array, in the order the ticket stores them.
Json TicketJson(const CompactTicket& ticket) {
    return std::vector<int>(ticket.begin(), ticket.end());
}

// An empty optional becomes JSON null, so an absent value stays distinct from zero or false.
template <typename T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Absent parts are written as null rather than left out: wheel, draw and nearest are null when the
// explanation lacks them, so every document has the same keys.
Json ExplanationJson(const Explanation& e) {
    Json conditions = Json::array();
    for (const ConditionAnswer& a : e.conditions)
        conditions.push_back({{"n", a.n},
                              {"name", a.name},
                              {"value", OrNull(a.value)},
                              {"allowed", a.allowed},
                              {"ticked", a.ticked},
                              {"passes", OrNull(a.passes)}});
    // There is one entry per log row, and each mark is null when the row has none.
    Json log = Json::array();
    for (const LogTableRow& row : e.log)
        log.push_back({{"id", row.id},
                       {"serial", OrNull(row.serial)},
                       {"filterMark", OrNull(row.filterMark)},
                       {"wheelMark", OrNull(row.wheelMark)},
                       {"pickMark", OrNull(row.pickMark)}});
    Json document = {{"command", "explain"},
                     {"issue", e.issue},
                     {"ticket", TicketJson(e.ticket)},
                     {"conditions", conditions},
                     {"droppedBy", OrNull(e.droppedBy)},
                     {"alsoFails", e.alsoFails},
                     {"runStop", OrNull(e.runStop)},
                     {"verdict", VerdictText(e)},
                     {"pick",
                      {{"made", e.pickMade},
                       {"inPick", e.inPick},
                       {"holdsBankers", e.holdsBankers},
                       {"outsidePick", e.outsidePick},
                       {"missingBankers", e.missingBankers}}},
                     {"log", log}};
    if (e.wheel) {
        Json sharing = Json::array();
        for (const CompactTicket& t : e.wheel->firstSharing) sharing.push_back(TicketJson(t));
        document["wheel"] = {{"N", e.wheel->N},
                             {"kept", e.wheel->kept},
                             {"sharing", e.wheel->sharing},
                             {"firstSharing", sharing}};
    } else {
        document["wheel"] = nullptr;
    }
    if (e.draw) {
        document["draw"] = {{"numbers", e.draw->basic},
                            {"special", e.draw->special},
                            {"matched", e.draw->matched},
                            {"holdsSpecial", e.draw->holdsSpecial},
                            {"prize", OrNull(e.draw->prize)}};
    } else {
        document["draw"] = nullptr;
    }
    if (e.nearest) {
        Json first = Json::array();
        for (const CompactTicket& t : e.nearest->first) first.push_back(TicketJson(t));
        document["nearest"] = {
            {"changed", e.nearest->changed}, {"count", e.nearest->count}, {"first", first}};
    } else {
        document["nearest"] = nullptr;
    }
    return document;
}

// Prints a heading, the condition table and then the summary lines, skipping any summary line that
// is empty.
void PrintExplanation(const Explanation& e) {
    std::cout << "第" << e.issue << "期  " << NumbersLine(e.ticket) << '\n';
    TextTable table({{"条件", Align::Left},
                     {"本注的值"},
                     {"允许的值", Align::Left},
                     {"勾选", Align::Left},
                     {"结果", Align::Left}});
    for (const ConditionAnswer& a : e.conditions)
        table.AddRow({std::to_string(a.n) + " " + a.name, ValueText(a),
                      a.allowed.empty() ? "(无)" : a.allowed, a.ticked ? "是" : "否",
                      ResultText(a)});
    table.Print(std::cout);
    // The summary lines keep this fixed order: verdict, pick, log, wheel, draw, nearest.
    for (const std::string& line :
         {VerdictText(e), PickText(e), LogText(e), WheelText(e), DrawText(e), NearestText(e)})
        if (!line.empty()) std::cout << line << '\n';
    // The table of nearest tickets is printed only when at least one nearest ticket exists.
    if (!e.nearest || e.nearest->first.empty()) return;
    TextTable nearest({{"号码", Align::Left}, {"改动", Align::Left}});
    for (const CompactTicket& t : e.nearest->first)
        nearest.AddRow({NumbersLine(t), ChangeText(e.ticket, t)});
    nearest.Print(std::cout);
}

int Explain(Session& session, const ExplainArguments& arguments) {
    // Without --pick, the pick the window kept.
    std::vector<int> picked = arguments.picked;
    std::vector<int> bankers = arguments.bankers;
    // The test is on pickText. Without --pick, a kept scheme replaces both lists, so --bankers
    // given alone is dropped whenever a kept scheme exists. With no kept scheme, both lists stay
    // as given.
    if (arguments.pickText.empty()) {
        if (const std::optional<ConditionScheme> kept = LoadSessionState(session.Db())) {
            picked = kept->picked;
            bankers = kept->bankers;
        }
    }
    PickPanel pick;
    for (int n : picked) pick.SetState(n, PickState::Picked);
    for (int n : bankers) pick.SetState(n, PickState::Banker);

    const FilterSettings filters = arguments.conditions.Ticked(session.zones, session.Db());
    const PrizeTableSetting prizes = ReadPrizeTable(session.AppSettings().prizeTable);
    // A faulty prize table is reported on standard error but does not end the command;
    // ExplainTicket still receives prizes.table.
    if (!prizes.fault.empty()) std::cerr << "quorvex-cli: " << OneLine(prizes.fault) << '\n';
    const Explanation explanation = ExplainTicket(
        session.Db(),
        {arguments.issue, arguments.ticket, filters, session.zones, MasksOf(pick), prizes.table});
    // Both output forms return kExitOk; an issue with no draw shows up as a null draw, not as a
    // failure.
    if (session.JsonOutput())
        PrintJson(std::cout, ExplanationJson(explanation));
    else
        PrintExplanation(explanation);
    return kExitOk;
}

}  // namespace

// The shared arguments object is reachable from both the run lambda and the parse callback, so the
// parsed values reach Explain.
void AddExplainCommands(CLI::App& app, CommandTable& table) {
    auto arguments = std::make_shared<ExplainArguments>();
    CLI::App* command = table.Add(
        app, "explain",
        "Why ISSUE's filter and wheel keep or drop the ticket N1..N7, condition by condition, "
        "and the nearest tickets the conditions keep (为什么保留这注号码)",
        [arguments](Session& session) { return Explain(session, *arguments); });
    AddIssueOption(*command, arguments->issue, "The issue the ticket is for");
    // AddIssueOption creates the option named "issue", which is looked up here and made required.
    command->get_option("issue")->required();
    command
        ->add_option("numbers", arguments->numbers, "The seven numbers, e.g. 01 05 09 12 20 28 33")
        ->required();
    command
        ->add_option("--pick", arguments->pickText,
                     "The pick the issue's tickets came from, e.g. 1-10,15; default: the pick "
                     "the window kept")
        ->type_name("NUMBERS")
        ->delimiter(',');
    command->add_option("--bankers", arguments->bankerText, "Numbers every ticket holds (胆码)")
        ->type_name("NUMBERS")
        ->delimiter(',');
    arguments->conditions.AddTo(*command);
    // Parse runs in CLI11's parse callback, so a ValidationError it throws is reported as an
    // argument error and the run lambda never runs.
    command->callback([arguments] { arguments->Parse(); });
}

}  // namespace quorvex::cli
