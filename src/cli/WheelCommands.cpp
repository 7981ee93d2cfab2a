// The ticket page's tools beside its six buttons: the coverage report of an issue's tickets,
// the smaller wheel ("优化缩水") and the check against several stored draws ("多期核对").
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
#include "cli/WholeNumber.h"
#include "pipeline/IssueRange.h"
#include "pipeline/PickMasks.h"
#include "pipeline/StepRequests.h"
#include "pipeline/wheel/WheelReport.h"
#include "store/LatestIssue.h"
#include "store/LongStep.h"

namespace quorvex::cli {
namespace {

// CLI11 fills these fields; the command's callback parses pick and conditions before
// ReportIssueWheel reads them.
struct WheelReportArguments {
    IssueNo issue = 0;
    PickOptions pick;
    ConditionOptions conditions;
};

// Keys run from kTicketSize down to kLowestReportedMatch. Each holds counts.atLeast at that index,
// so the array is indexed by match count.
Json MatchesJson(const BestMatchCounts& counts) {
    Json atLeast = Json::object();
    for (int k = kTicketSize; k >= kLowestReportedMatch; --k)
        atLeast[std::to_string(k)] = counts.atLeast[k];
    return {{"draws", counts.draws}, {"atLeast", atLeast}};
}

// holes.count is the total number of holes, while firstHoles lists only the tickets in
// holes.first, each as an array of numbers.
Json GuaranteeJson(const GuaranteeCheck& check) {
    Json firstHoles = Json::array();
    for (const CompactTicket& hole : check.holes.first)
        firstHoles.push_back(std::vector<int>(hole.begin(), hole.end()));
    return {{"N", check.N},
            {"pickTickets", check.pickTickets},
            {"uncovered", check.uncovered},
            {"holes", check.holes.count},
            {"firstHoles", firstHoles},
            {"keptOutside", check.keptOutside}};
}

// guarantee is added only when the report carries one; otherwise the key is absent.
Json WheelReportJson(const WheelReport& report) {
    Json document = {{"command", "wheel-report"},
                     {"issue", report.issue},
                     {"tickets", report.tickets},
                     {"pick", MatchesJson(report.matches.pickDraws)},
                     {"all", MatchesJson(report.matches.allDraws)}};
    if (report.guarantee) document["guarantee"] = GuaranteeJson(*report.guarantee);
    return document;
}

// The report over the issue's tickets, for the pick they came from and the conditions that
// filtered them; the counting phase shows on the progress line.
int ReportIssueWheel(Session& session, const WheelReportArguments& arguments) {
    // Unlike the DriverStep commands, this command builds its own context. The interrupt is both
    // the yield and the stop signal, and CliDriverView draws the progress line.
    Interrupt interrupt;
    ProgressLine progress;
    Report report;
    // The report asks nothing.
    CliDialogs dialogs(report, [](const std::string&) {});
    CliDriverView view(report, progress, interrupt);
    PipelineContext context{session.Db(), session.recentDraws, session.caiPiao,
                            dialogs,      interrupt,           view};
    const PickPanel pick = arguments.pick.Panel();
    const FilterSettings filters = arguments.conditions.Ticked(session.zones, session.Db());
    // wheel stays empty when the LongStep is refused or ReportWheel returns nothing; stopped tells
    // a stop apart from those cases.
    std::optional<WheelReport> wheel;
    bool stopped = false;
    {
        // Refused, the step tells why in the report.
        const LongStep step(session.Db(), interrupt, interrupt, dialogs);
        // The LongStep lives only inside this block, so it has already ended before the progress
        // line is cleared and anything is printed. stopped is read while the step still lives.
        if (step.Started()) {
            wheel =
                ReportWheel(context, {arguments.issue, MasksOf(pick), {filters, session.zones}});
            stopped = step.StopRequested();
        }
    }
    progress.Clear();
    if (!wheel) {
        // With no report, a stop adds kWheelReportStopped and ends as Stopped. A refusal, whose
        // reason is already in report, ends as NotDone.
        if (stopped) report.AddMessage(kWheelReportStopped, MessageIcon::None);
        return PrintStepReport(session, "wheel-report",
                               stopped ? StepOutcome::Stopped : StepOutcome::NotDone, report,
                               interrupt);
    }
    if (session.JsonOutput()) {
        PrintJson(std::cout, WheelReportJson(*wheel));
        return kExitOk;
    }
    // WheelReportText separates lines with \r\n, and each line is printed with \n. A trailing
    // piece without \r\n still gets a newline. Example: "a\r\nb" prints "a" and "b" on two lines.
    const std::string text = WheelReportText(*wheel);
    std::string_view rest = text;
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;
         rest.remove_prefix(end + 2))
        std::cout << rest.substr(0, end) << '\n';
    if (!rest.empty()) std::cout << rest << '\n';
    return kExitOk;
}

struct SmallerWheelArguments {
    IssueNo issue = 0;
    PickOptions pick;
    ConditionOptions conditions;
    // Keeps kDefaultBudgetSeconds when --seconds is absent; a given value is limited by
    // WholeNumber to 1..kLongestBudgetSeconds.
    std::int64_t seconds = kDefaultBudgetSeconds;
};

// "优化缩水" on the issue, with the pick and conditions its wheel kept its word over, for
// --seconds.
int SmallerWheel(Session& session, const SmallerWheelArguments& arguments) {
    // The budget reaches OptimizeRequest as std::chrono::seconds. The pick and the ticked
    // conditions are set on the step beside it.
    DriverStep step("smaller-wheel",
                    OptimizeRequest{arguments.issue, std::chrono::seconds(arguments.seconds)});
    step.pick = arguments.pick.Panel();
    step.filters = arguments.conditions.Ticked(session.zones, session.Db());
    return RunDriverStep(session, std::move(step));
}

// words holds the one or two raw range arguments; ParseDrawRange, run from the callback, turns
// them into range.
struct DrawRangeArguments {
    IssueNo issue = 0;
    std::vector<std::string> words;
    IssueRange range;
};

// FIRST-LAST as one argument or FIRST LAST as two, the first not after the last.
void ParseDrawRange(DrawRangeArguments& arguments) {
    // Each fault becomes a ValidationError naming range. The callback raises it during parsing, so
    // main ends the command with kExitUsage.
    const RangeReading reading = ReadIssueRange(arguments.words, RangeSyntax::Strict);
    switch (reading.fault) {
        case RangeFault::None:
            arguments.range = reading.range;
            return;
        case RangeFault::NoTwoEnds:
            throw CLI::ValidationError("range", "give the draws as FIRST-LAST or FIRST LAST");
        case RangeFault::BadEnd:
            throw CLI::ValidationError("range", WholeNumberFault(reading.end, 1, kHighestIssue));
        case RangeFault::Reversed:
            // Reversed leaves the switch and reaches the throw below, which names both ends:
            // 120-100 gives "the first issue 120 comes after the last 100".
            break;
    }
    throw CLI::ValidationError("range", "the first issue " + std::to_string(reading.range.first) +
                                            " comes after the last " +
                                            std::to_string(reading.range.last));
}

// "多期核对" of the issue's tickets over the range.
int CheckRange(Session& session, const DrawRangeArguments& arguments) {
    return RunDriverStep(
        session, DriverStep("check-range", RangeCheckRequest{arguments.issue, arguments.range}));
}

}  // namespace

void AddWheelCommands(CLI::App& app, CommandTable& table) {
    // Same pattern as the ticket commands: the arguments sit in a shared_ptr captured by both the
    // run lambda and the parse callback.
    auto report = std::make_shared<WheelReportArguments>();
    CLI::App* reportCommand =
        table.Add(app, "wheel-report",
                  "How ISSUE's tickets meet every draw, and the guarantee of its wheel (覆盖报告)",
                  [report](Session& session) { return ReportIssueWheel(session, *report); });
    AddIssueOption(*reportCommand, report->issue, "The issue whose tickets are reported");
    reportCommand->get_option("issue")->required();
    report->pick.AddTo(*reportCommand);
    report->conditions.AddTo(*reportCommand);
    // The pick is parsed before the conditions; a fault in either ends the command before it runs.
    reportCommand->callback([report] {
        report->pick.Parse();
        report->conditions.Parse();
    });

    auto smaller = std::make_shared<SmallerWheelArguments>();
    CLI::App* smallerCommand =
        table.Add(app, "smaller-wheel", "Look for fewer tickets with ISSUE's guarantee (优化缩水)",
                  [smaller](Session& session) { return SmallerWheel(session, *smaller); });
    AddIssueOption(*smallerCommand, smaller->issue, "The wheeled issue");
    smallerCommand->get_option("issue")->required();
    smaller->pick.AddTo(*smallerCommand);
    smaller->conditions.AddTo(*smallerCommand);
    smallerCommand
        ->add_option("--seconds", smaller->seconds,
                     "How long to look, default 30; Ctrl+C keeps "
                     "the best found so far")
        ->transform(WholeNumber(1, kLongestBudgetSeconds));
    smallerCommand->callback([smaller] {
        smaller->pick.Parse();
        smaller->conditions.Parse();
    });

    auto range = std::make_shared<DrawRangeArguments>();
    CLI::App* rangeCommand = table.Add(
        app, "check-range", "Check ISSUE's tickets against the stored draws FIRST..LAST (多期核对)",
        [range](Session& session) { return CheckRange(session, *range); });
    AddIssueOption(*rangeCommand, range->issue, "The issue whose tickets are checked");
    rangeCommand->get_option("issue")->required();
    // expected(1, 2) accepts FIRST-LAST as one word or FIRST LAST as two. The check of their form
    // waits for the callback.
    rangeCommand->add_option("range", range->words, "The draws' issues: FIRST-LAST or FIRST LAST")
        ->required()
        ->expected(1, 2);
    rangeCommand->callback([range] { ParseDrawRange(*range); });
}

}  // namespace quorvex::cli
