// The ticket page's six buttons, each one step with the values the command's arguments give,
// and the ticket grid.
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliDialogs.h"
#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/DriverStep.h"
#include "cli/Output.h"
#include "cli/Report.h"
#include "cli/SharedOptions.h"
#include "cli/WholeNumber.h"
#include "model/Numbers.h"
#include "pipeline/DeleteTickets.h"
#include "pipeline/QuietDriverView.h"
#include "store/LatestIssue.h"

namespace quorvex::cli {
namespace {

// The ticket grid's columns and order; the numbers are columns 2..8.
constexpr const char* kTicketColumns =
    "SELECT 序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,基本号中,特别号中 FROM 日志表";
// Appended after the optional WHERE clause, so both the one-issue and the every-issue query list
// rows by issue, then by serial.
constexpr const char* kTicketOrder = " ORDER BY 总期数 ASC,序号 ASC";
// Zero-based indexes into kTicketColumns: 号码1 is column 2 and 号码7 is column 8. ListTickets uses
// them for the narrower width and the two-digit formatting.
constexpr int kFirstNumberColumn = 2;
constexpr int kLastNumberColumn = 8;

// replace and keep come from flags that exclude each other; with neither, Generate leaves the
// question about the issue's earlier tickets unanswered.
struct GenerateArguments {
    IssueNo issue = 0;
    PickOptions pick;
    bool replace = false;
    bool keep = false;
};

// "初始化...": the pick panel holds the given numbers and bankers, the tickets are for the
// issue, and the question about the issue's earlier tickets gets --replace or --keep.
int Generate(Session& session, const GenerateArguments& arguments) {
    DriverStep step("generate", GenerateRequest{arguments.issue});
    // One answer: true for --replace, false for --keep. With neither flag, answers stays as
    // DriverStep sets it, and unansweredHint is supplied for that case.
    if (arguments.replace || arguments.keep) step.answers = {arguments.replace};
    step.unansweredHint =
        "the issue has tickets already; --replace deletes them, --keep keeps them";
    // Panel() is read only here, after the command's callback has already run PickOptions::Parse
    // during parsing.
    step.pick = arguments.pick.Panel();
    return RunDriverStep(session, std::move(step));
}

struct FilterArguments {
    IssueNo issue = 0;
    ConditionOptions conditions;
    int wheel = 0;
};

// "过滤缩水": the ticked conditions are the given ones, or as the condition page starts (every
// condition, a custom zone's only while it has members); the wheel option is --wheel.
int Filter(Session& session, const FilterArguments& arguments) {
    DriverStep step("filter", FilterRequest{arguments.issue});
    step.filters = arguments.conditions.Ticked(session.zones, session.Db());
    // --wheel is limited to 4..7 by WholeNumber, so the cast gets 3..0: --wheel 7 (no wheel)
    // becomes 0, and --wheel 4 becomes 3.
    step.filters.wheel = static_cast<WheelOption>(7 - arguments.wheel);
    return RunDriverStep(session, std::move(step));
}

int PickBest(Session& session, IssueNo issue, std::int32_t count) {
    return RunDriverStep(session, DriverStep("pick-best", PickBestRequest{issue, count}));
}

int Check(Session& session, IssueNo issue) {
    return RunDriverStep(session, DriverStep("check", CheckRequest{issue}));
}

int ExportTickets(Session& session, const std::string& file) {
    // The file name is made absolute against the current directory before it reaches the step.
    return RunDriverStep(
        session, DriverStep("export-tickets", ExportRequest{std::filesystem::absolute(file)}));
}

// "删除" deletes every issue's tickets; one issue's go through the same core deletion.
int DeleteIssueTickets(Session& session, IssueNo issue) {
    // Issue 0 is what the positional keeps when no issue is given; the step's question is answered
    // yes in advance, so nothing is asked.
    if (issue == 0) {
        DriverStep step("delete-tickets", DeleteRequest{});
        step.answers = {true};
        return RunDriverStep(session, std::move(step));
    }
    // One issue skips the driver step: DeleteTickets runs directly with a quiet view and no yield,
    // and its dialogs write to a Report that is never printed.
    QuietDriverView quiet(issue);
    HistoryWindow& recentDraws = session.recentDraws;
    NoYield yield;
    Report report;
    CliDialogs dialogs(report, [](const std::string&) {});
    PipelineContext context{session.Db(), recentDraws, session.caiPiao, dialogs, yield, quiet};
    try {
        DeleteTickets(context, issue);
    } catch (const std::exception& failure) {
        throw CommandFailure(kExitFailed, std::string("删除记录失败：") + failure.what());
    }
    if (session.JsonOutput())
        PrintJson(std::cout, {{"command", "delete-tickets"}, {"issue", issue}});
    else
        std::cout << kTicketsDeletedMessage << '\n';
    return kExitOk;
}

// Integers and floats print as JSON numbers and NULL as null. Anything else becomes a JSON string,
// with invalid UTF-8 replaced instead of making dump throw.
std::string JsonCell(const SQLite::Column& cell) {
    if (cell.isInteger()) return std::to_string(cell.getInt64());
    if (cell.isFloat()) return Json(cell.getDouble()).dump();
    if (cell.isNull()) return "null";
    return Json(cell.getString()).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Right-aligns by DisplayWidth rather than byte length. Example: width 7 and a cell of width 2
// gives 5 spaces. A cell wider than width is printed whole, with no padding.
std::string Padded(const std::string& cell, std::size_t width) {
    const std::size_t shown = DisplayWidth(cell);
    return std::string(width > shown ? width - shown : 0, ' ') + cell;
}

// Streamed, since an issue may hold millions of tickets: as JSON, {"columns": [...],
// "tickets": [[...], ...]}; as text, rows under the column names.
int ListTickets(Session& session, IssueNo issue) {
    // The issue is bound as a parameter, not spliced into the SQL; issue 0 selects every issue.
    SQLite::Statement rows(session.Db(), std::string(kTicketColumns) +
                                             (issue > 0 ? " WHERE 总期数=?" : "") + kTicketOrder);
    if (issue > 0) rows.bind(1, issue);
    const int columns = rows.getColumnCount();
    std::vector<std::string> names;
    std::vector<std::size_t> widths;
    for (int c = 0; c < columns; ++c) {
        names.emplace_back(rows.getColumnName(c));
        // Room for a seven-digit issue or serial; the numbers take two digits.
        const std::size_t room = c >= kFirstNumberColumn && c <= kLastNumberColumn ? 2 : 7;
        widths.push_back(std::max(DisplayWidth(names.back()), room));
    }
    std::ostream& out = std::cout;
    // The JSON opening and the column names go out now, and each row is written as it is stepped,
    // so no more than one row is held at a time.
    if (session.JsonOutput()) {
        out << "{\"columns\": " << Json(names).dump() << ", \"tickets\": [";
    } else {
        for (int c = 0; c < columns; ++c) out << (c ? "  " : "") << Padded(names[c], widths[c]);
        out << '\n';
    }
    bool first = true;
    while (rows.executeStep()) {
        // Each row starts on its own line, and a comma comes before every row but the first, so
        // the array stays valid JSON.
        if (session.JsonOutput()) out << (first ? "\n" : ",\n") << "  [";
        for (int c = 0; c < columns; ++c) {
            const SQLite::Column cell = rows.getColumn(c);
            if (session.JsonOutput()) {
                out << (c ? ", " : "") << JsonCell(cell);
            } else {
                // Number columns print through TwoDigits. A non-integer value in those columns,
                // such as NULL, falls back to getString.
                const bool number =
                    c >= kFirstNumberColumn && c <= kLastNumberColumn && cell.isInteger();
                const std::string text = number ? TwoDigits(cell.getInt()) : cell.getString();
                out << (c ? "  " : "") << Padded(text, widths[c]);
            }
        }
        if (session.JsonOutput())
            out << ']';
        else
            out << '\n';
        first = false;
    }
    // With no rows, first is still true, so the output is {"columns": [...], "tickets": []} with
    // no blank line inside the array.
    if (session.JsonOutput()) out << (first ? "" : "\n") << "]}\n";
    return kExitOk;
}

// The extension is compared case-insensitively, so book.XLSX passes, while book.xlsx.bak or a name
// with no extension fails.
bool IsWorkbookName(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".xlsx";
}

}  // namespace

void AddTicketCommands(CLI::App& app, CommandTable& table) {
    // Each command's arguments live in a shared_ptr captured by its run lambda and its parse
    // callback, because CLI11 fills them after AddTicketCommands has returned.
    auto generate = std::make_shared<GenerateArguments>();
    CLI::App* generateCommand = table.Add(
        app, "generate", "Write every ticket of the pick for ISSUE (初始化...)",
        [generate](Session& session) { return Generate(session, *generate); }, FolderUse::Writes);
    AddIssueOption(*generateCommand, generate->issue, "The issue the tickets are for");
    // Commands that need an issue mark the positional required here; tickets and delete-tickets
    // leave it optional, so it stays 0 for every issue.
    generateCommand->get_option("issue")->required();
    generate->pick.AddTo(*generateCommand);
    CLI::Option* replace = generateCommand->add_flag("--replace", generate->replace,
                                                     "Delete the issue's earlier tickets first");
    // --keep excludes --replace, so giving both is a parse error before anything runs.
    generateCommand
        ->add_flag("--keep", generate->keep, "Keep the issue's earlier tickets beside the new ones")
        ->excludes(replace);
    // CLI11 runs this callback inside app.parse, so a ValidationError from Parse reaches main's
    // ParseError handler and ends with kExitUsage.
    generateCommand->callback([generate] { generate->pick.Parse(); });

    auto filter = std::make_shared<FilterArguments>();
    CLI::App* filterCommand =
        table.Add(app, "filter", "Filter ISSUE's tickets and wheel them (过滤缩水)",
                  [filter](Session& session) { return Filter(session, *filter); });
    AddIssueOption(*filterCommand, filter->issue, "The issue whose tickets are filtered");
    filterCommand->get_option("issue")->required();
    filter->conditions.AddTo(*filterCommand);
    // WholeNumber rejects anything outside 4..7 before Filter's cast sees the value.
    filterCommand->add_option("--wheel", filter->wheel, "The guarantee: 4, 5, 6 or 7 (no wheel)")
        ->required()
        ->transform(WholeNumber(4, 7));
    filterCommand->callback([filter] { filter->conditions.Parse(); });

    // first holds the issue and second the ticket count.
    auto best = std::make_shared<std::pair<IssueNo, std::int32_t>>(0, 0);
    CLI::App* bestCommand = table.Add(
        app, "pick-best", "Keep the best COUNT of ISSUE's tickets (精选号码)",
        [best](Session& session) { return PickBest(session, best->first, best->second); });
    AddIssueOption(*bestCommand, best->first, "The issue whose tickets are picked from");
    bestCommand->get_option("issue")->required();
    // The upper bound keeps count within the std::int32_t that PickBest takes.
    bestCommand->add_option("count", best->second, "How many tickets to keep")
        ->required()
        ->transform(WholeNumber(1, std::numeric_limits<std::int32_t>::max()));

    auto checked = std::make_shared<IssueNo>(0);
    CLI::App* checkCommand =
        table.Add(app, "check", "Check ISSUE's tickets against its stored draw (开奖核对)",
                  [checked](Session& session) { return Check(session, *checked); });
    AddIssueOption(*checkCommand, *checked, "The issue whose tickets are checked");
    checkCommand->get_option("issue")->required();

    auto listed = std::make_shared<IssueNo>(0);
    CLI::App* ticketsCommand =
        table.Add(app, "tickets", "List the tickets (日志表), of one issue or all",
                  [listed](Session& session) { return ListTickets(session, *listed); });
    AddIssueOption(*ticketsCommand, *listed, "Only this issue's tickets");

    auto file = std::make_shared<std::string>();
    CLI::App* exportCommand =
        table.Add(app, "export-tickets", "Write every ticket to an .xlsx workbook (导出...)",
                  [file](Session& session) { return ExportTickets(session, *file); });
    // The validator accepts by returning an empty string; its second argument is the description
    // shown in help.
    exportCommand->add_option("file", *file, "The workbook to write, ending in .xlsx")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& name) -> std::string {
                return IsWorkbookName(name) ? "" : "the file must end in .xlsx";
            },
            "FILE.xlsx"));

    auto deleted = std::make_shared<IssueNo>(0);
    CLI::App* deleteCommand =
        table.Add(app, "delete-tickets", "Delete the tickets of ISSUE, or of every issue (删除)",
                  [deleted](Session& session) { return DeleteIssueTickets(session, *deleted); });
    // When no issue is given, DeleteIssueTickets deletes every issue's tickets.
    AddIssueOption(*deleteCommand, *deleted, "Only this issue's tickets");
}

}  // namespace quorvex::cli
