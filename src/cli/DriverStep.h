#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Interrupt.h"
#include "cli/Report.h"
#include "cli/Session.h"
#include "filters/FilterSettings.h"
#include "pipeline/PickPanel.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/StepRequests.h"

namespace quorvex::cli {

// One step of the ticket page with the values the command's arguments give, and the answers
// they give to the step's questions.
struct DriverStep {
    DriverStep(std::string command, StepRequest request)
        : command(std::move(command)), request(std::move(request)) {}

    std::string command;        // the subcommand, named in the JSON document
    StepRequest request;        // every value given: the step prompts for none
    std::vector<bool> answers;  // the questions, in the order asked
    // What the caller can add to answer a question the arguments left open.
    std::string unansweredHint = "the step asks what no argument answers";
    PickPanel pick;
    FilterSettings filters;
};

// Prints the report of a step that ran as command, as RunDriverStep does; unanswered is the
// line that says which question the arguments left open. Returns the exit status.
int PrintStepReport(Session& session, const std::string& command, StepOutcome outcome,
                    const Report& report, const Interrupt& interrupt,
                    const std::optional<std::string>& unanswered = std::nullopt);

// Runs the step through the pipeline driver and prints its report: on standard output when
// the step did its work, else on standard error. With --json the report is the document
// {"command", "outcome": "done" | "stopped" | "failed", "messages": [{"text", "kind"}]} and
// a failure's last line goes to standard error too. Returns the exit status.
int RunDriverStep(Session& session, DriverStep step);

}  // namespace quorvex::cli
