// The odds of an issue's tickets: the chance of each prize in the next draw, counted exactly
// over every outcome, with what the tickets cost and return on average.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CliDialogs.h"
#include "cli/CliDriverView.h"
#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/DriverStep.h"
#include "cli/Interrupt.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/Report.h"
#include "cli/SharedOptions.h"
#include "pipeline/OddsText.h"
#include "pipeline/PrizeAmounts.h"
#include "pipeline/TicketOdds.h"
#include "store/LongStep.h"

namespace quorvex::cli {
namespace {

constexpr const char* kOddsStopped = "已停止：中奖机会未算完！";

// An absent value becomes an explicit null, so every key appears in the document whether it has a
// value or not.
Json Optional(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Builds the --json document: one object per prize level, then the totals for the issue. Json is
// ordered_json, so the keys come out in this order.
Json OddsJson(const TicketOdds& odds) {
    Json levels = Json::array();
    for (const LevelOdds& level : odds.levels)
        levels.push_back({{"name", level.name},
                          {"winningOutcomes", level.winningOutcomes},
                          {"expectedTickets", level.expectedTickets},
                          {"amount", Optional(level.amount.yuan)},
                          {"pool", level.amount.pool},
                          {"breakEven", Optional(level.breakEven)}});
    return {{"command", "odds"},
            {"issue", odds.issue},
            {"tickets", odds.tickets},
            {"outcomes", odds.outcomes},
            {"anyPrizeOutcomes", odds.AnyPrizeOutcomes()},
            {"levels", levels},
            {"ticketPrice", odds.ticketPrice},
            {"cost", odds.cost},
            {"expectedReturn", Optional(odds.expectedReturn)},
            {"expectedLoss", Optional(odds.ExpectedLoss())}};
}

// Splits the text at CR LF and ends each piece with a newline. For "a\r\nb" it prints "a" and then
// "b". A CR LF at the very end leaves an empty rest, so it adds no blank line.
void PrintLines(std::string_view text) {
    for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos;
         text.remove_prefix(end + 2))
        std::cout << text.substr(0, end) << '\n';
    if (!text.empty()) std::cout << text << '\n';
}

// Counts one issue's odds inside a LongStep, with Ctrl+C wired to the step's stop, and prints them
// as JSON or text. When no odds come back, it prints the step report instead and returns the code
// that PrintStepReport gives.
int ReportOdds(Session& session, IssueNo issue) {
    Interrupt interrupt;
    ProgressLine progress;
    Report report;
    // Any question a dialog asks is dropped unanswered by this callback.
    CliDialogs dialogs(report, [](const std::string&) {});
    CliDriverView view(report, progress, interrupt);
    PipelineContext context{session.Db(), session.recentDraws, session.caiPiao,
                            dialogs,      interrupt,           view};
    // The prize table and the money are both read from the app settings; each carries a fault
    // text, which is empty when the setting was good.
    const PrizeTableSetting table = ReadPrizeTable(session.AppSettings().prizeTable);
    const PrizeMoney money = ReadPrizeMoney(table.table, session.AppSettings().ticketPrice,
                                            session.AppSettings().prizeAmounts);
    // A faulty setting is named, and the odds still come with the defaults it stands for.
    for (const std::string& fault : {table.fault, money.fault})
        if (!fault.empty()) std::cerr << "quorvex-cli: " << fault << '\n';
    std::optional<TicketOdds> odds;
    bool stopped = false;
    {
        // Refused, the step tells why in the report.
        const LongStep step(session.Db(), interrupt, interrupt, dialogs);
        if (step.Started()) {
            odds = OddsOfIssue(context, issue, table.table, money);
            // The stop is read while the step is still alive, inside its scope.
            stopped = step.StopRequested();
        }
    }
    // The progress line on standard error is removed before any result or report is printed.
    progress.Clear();
    // No odds and a stop means the count was cut short. No odds and no stop means the step was
    // refused or gave nothing, and the report holds the reason.
    if (!odds) {
        if (stopped) report.AddMessage(kOddsStopped, MessageIcon::None);
        return PrintStepReport(session, "odds",
                               stopped ? StepOutcome::Stopped : StepOutcome::NotDone, report,
                               interrupt);
    }
    if (session.JsonOutput())
        PrintJson(std::cout, OddsJson(*odds));
    else
        PrintLines(OddsText(*odds));
    return kExitOk;
}

}  // namespace

// Registers the odds command. The issue is kept in a shared_ptr, so the option writes the same
// value that the callback reads after parsing.
void AddOddsCommands(CLI::App& app, CommandTable& table) {
    auto issue = std::make_shared<IssueNo>(0);
    CLI::App* command = table.Add(
        app, "odds", "The chance of each prize for ISSUE's tickets, their cost and average return",
        [issue](Session& session) { return ReportOdds(session, *issue); });
    AddIssueOption(*command, *issue, "The issue whose tickets are counted");
    command->get_option("issue")->required();
}

}  // namespace quorvex::cli
