/*
 * Runs one pipeline step for a CLI subcommand and turns its outcome into printed output and an
 * exit status. RunDriverStep gives a PipelineDriver a report, a progress line, an interrupt and
 * the step's scripted dialog answers, runs the request, and then hands the outcome to
 * PrintStepReport. When CliDialogs calls back with a question, the callback records it and
 * requests the interrupt, and the step is then reported as not done. PrintStepReport chooses JSON
 * or text, and standard output or standard error, and maps the outcome to an exit code.
 */
#include "cli/DriverStep.h"

#include <iostream>

#include "cli/CliDialogs.h"
#include "cli/CliDriverView.h"
#include "cli/CommandFailure.h"
#include "cli/Interrupt.h"
#include "cli/Output.h"
#include "cli/ProgressLine.h"
#include "cli/Report.h"
#include "pipeline/ExportFolders.h"

namespace quorvex::cli {
namespace {

// NotDone and any value outside the three named ones fall through to "failed".
const char* OutcomeName(StepOutcome outcome) {
    switch (outcome) {
        case StepOutcome::Done:
            return "done";
        case StepOutcome::Stopped:
            return "stopped";
        case StepOutcome::NotDone:
            break;
    }
    return "failed";
}

}  // namespace

int PrintStepReport(Session& session, const std::string& command, StepOutcome outcome,
                    const Report& report, const Interrupt& interrupt,
                    const std::optional<std::string>& unanswered) {
    const std::string kPrefix = "quorvex-cli: ";
    if (session.JsonOutput()) {
        PrintJson(std::cout, {{"command", command},
                              {"outcome", OutcomeName(outcome)},
                              {"messages", report.ToJson()}});
    } else if (outcome == StepOutcome::Done) {
        report.Print(std::cout);
    } else {
        report.Print(std::cerr, kPrefix);
    }
    // Only stopped or failed steps reach the lines below.
    if (outcome == StepOutcome::Done) return kExitOk;

    // An open question is printed in place of the report's last line. In JSON mode the report went
    // to standard output inside the document, so its last line is repeated on standard error.
    if (unanswered) {
        std::cerr << kPrefix << *unanswered << '\n';
    } else if (session.JsonOutput() && !report.Empty()) {
        std::cerr << kPrefix << report.Lines().back().text << '\n';
    }
    // A stop gets the interrupted status only when its interrupt came from a signal. For example,
    // Stopped with FromSignal false returns kExitFailed.
    return outcome == StepOutcome::Stopped && interrupt.FromSignal() ? kExitInterrupted
                                                                     : kExitFailed;
}

int RunDriverStep(Session& session, DriverStep step) {
    Interrupt interrupt;
    ProgressLine progress;
    Report report;
    std::optional<std::string> unanswered;
    // unanswered and interrupt are captured by reference and read after Run, so the callback must
    // not outlive this function.
    CliDialogs dialogs(report, [&](const std::string& question) {
        // The step ends at its next chance, before it changes anything on a guess.
        unanswered = OneLine(question);
        interrupt.Request();
    });
    // The driver uses the scripted answers in the order the step asks its questions.
    dialogs.answers.assign(step.answers.begin(), step.answers.end());
    CliDriverView view(report, progress, interrupt);
    // A killed export's leftover is found again by the window's next start.
    const ExportFolders exportFolders(session.Paths().exportFolders);
    PipelineDriver driver(session.Db(), session.recentDraws, session.caiPiao, dialogs, interrupt,
                          view, {step.pick, step.filters, session.zones, &exportFolders});

    StepOutcome outcome = driver.Run(step.request);
    progress.Clear();
    // A step the arguments could not answer did not do what the command asked.
    if (unanswered) outcome = StepOutcome::NotDone;

    // The line reads as the hint, then ": ", then the question, for example "the step asks what no
    // argument answers: <question>".
    return PrintStepReport(
        session, step.command, outcome, report, interrupt,
        unanswered ? std::optional(step.unansweredHint + ": " + *unanswered) : std::nullopt);
}

}  // namespace quorvex::cli
