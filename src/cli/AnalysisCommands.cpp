// 分析表: the figures the condition page and the probability overview show for the coming draw.
#include <SQLiteCpp/Statement.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "analysis/AnalysisMessages.h"
#include "analysis/AnalyzeNumbers.h"
#include "cli/CommandFailure.h"
#include "cli/CommandTable.h"
#include "cli/Output.h"
#include "cli/WholeNumber.h"
#include "model/Numbers.h"
#include "pipeline/LowChanceFlags.h"
#include "pipeline/PickPanel.h"
#include "store/LatestIssue.h"

namespace quorvex::cli {
namespace {

// Ordered by 号码 so the rows come number by number; the selected columns match the getColumn
// indices 0..4 read below.
constexpr const char* kFiguresQuery =
    "SELECT 号码,开出机率,最近五期开出次数,最近十期开出次数,遗漏期数 FROM 分析表 ORDER BY 号码 ASC";

// Two decimals, e.g. 3.14159 is printed as "3.14".
std::string Chance(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Runs the analysis with fresh local tables and NoYield, so no window is waited on. Every result
// but Done ends the command with exit status 1 and a message.
AnalysisOutcome RunAnalysis(Session& session, IssueNo target) {
    PerNumberTable recent;
    PerNumberTable omission;
    NoYield yield;
    AnalysisContext context{session.Db(), session.recentDraws, session.caiPiao, recent, omission,
                            yield};
    AnalysisOutcome outcome{AnalysisResult::EmptyTable, 0};
    // Any exception from the analysis is reported with one general message, not with its own text.
    try {
        outcome = AnalyzeNumbers(context, target);
    } catch (const std::exception&) {
        throw CommandFailure(kExitFailed, kAnalysisFailedMessage);
    }
    switch (outcome.result) {
        case AnalysisResult::Done:
            return outcome;
        case AnalysisResult::DamagedHistory:
            throw CommandFailure(kExitFailed, DamagedIssueMessage(*outcome.damagedIssue));
        // Without a draw the scores are not computed; a table of zeros would look like a
        // rating.
        case AnalysisResult::NoHistory:
            throw CommandFailure(kExitFailed, kNoDrawsToAnalyseMessage);
        // These two fall out of the switch to the general failure below.
        case AnalysisResult::EmptyTable:
        case AnalysisResult::AlreadyRunning:
            break;
    }
    throw CommandFailure(kExitFailed, kAnalysisFailedMessage);
}

// After the analysis, reads every row of 分析表 and prints it with the issue, as JSON or as a text
// table.
int Analyse(Session& session, IssueNo target) {
    const AnalysisOutcome outcome = RunAnalysis(session, target);
    // The numbers the pick panel greys for the issue.
    PickPanel flags;
    // Refreshed after the analysis has run, so the flags come from the database as the analysis
    // left it.
    RefreshLowChanceFlags(session.Db(), flags);

    SQLite::Statement figures(session.Db(), kFiguresQuery);
    Json numbers = Json::array();
    TextTable text({{"号码", Align::Right},
                    {"开出机率", Align::Right},
                    {"最近五期开出次数", Align::Right},
                    {"最近十期开出次数", Align::Right},
                    {"遗漏期数", Align::Right},
                    {"机率很低", Align::Left}});
    while (figures.executeStep()) {
        const int n = figures.getColumn(0).getInt();
        // The range check keeps a stored 号码 outside the number range away from LowChance; such a
        // row is printed without the flag.
        const bool low = n >= kLowestNumber && n <= kHighestNumber && flags.LowChance(n);
        numbers.push_back({{"号码", n},
                           {"开出机率", figures.getColumn(1).getDouble()},
                           {"最近五期开出次数", figures.getColumn(2).getInt()},
                           {"最近十期开出次数", figures.getColumn(3).getInt()},
                           {"遗漏期数", figures.getColumn(4).getInt()},
                           {"low_chance", low}});
        // The text table shows the number with two digits and the chance with two decimals, while
        // the JSON keeps the raw values.
        text.AddRow({TwoDigits(n), Chance(figures.getColumn(1).getDouble()),
                     std::to_string(figures.getColumn(2).getInt()),
                     std::to_string(figures.getColumn(3).getInt()),
                     std::to_string(figures.getColumn(4).getInt()), low ? "是" : ""});
    }
    if (session.JsonOutput()) {
        PrintJson(std::cout, {{"issue", outcome.target}, {"numbers", numbers}});
    } else {
        std::cout << "第 " << outcome.target << " 期\n";
        text.Print(std::cout);
    }
    return kExitOk;
}

}  // namespace

void AddAnalysisCommands(CLI::App& app, CommandTable& table) {
    // Shared, because the option writes into the value during parsing and the lambda reads it
    // later, when the command runs; both outlive this function.
    auto issue = std::make_shared<IssueNo>(0);
    CLI::App* analyse = table.Add(app, "analyse", "Rate the 35 numbers for an issue (分析表)",
                                  [issue](Session& session) { return Analyse(session, *issue); });
    // Left at 0 when the argument is omitted, and that 0 is what the run passes on as the issue.
    analyse->add_option("issue", *issue, "The issue to rate; default: the coming one")
        ->transform(WholeNumber(1, kHighestIssue));
}

}  // namespace quorvex::cli
