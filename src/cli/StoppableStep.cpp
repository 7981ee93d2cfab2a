/*
 * Wraps a LongStep so Ctrl+C stops a command's step: interrupt_ serves as both of LongStep's
 * interrupt arguments, and a refusal shown through RefusalEndsCommand becomes a failed command.
 * Callers poll StopIfRequested, hand StopBetweenDraws to StoreDraws, and call TellIfTooLate after
 * reporting.
 */
#include "cli/StoppableStep.h"

#include <iostream>
#include <stdexcept>
#include <utility>

#include "cli/CommandFailure.h"
#include "cli/Output.h"

namespace quorvex::cli {
namespace {

class StoppedByPlayer : public std::runtime_error {
  public:
    StoppedByPlayer() : std::runtime_error("已停止") {}
};

}  // namespace

void StoppableStep::RefusalEndsCommand::ShowMessage(const std::string& text, MessageIcon,
                                                    const std::string&) {
    throw CommandFailure(kExitFailed, OneLine(text));
}

// interrupt_ and dialogs_ are declared before step_, so they are already constructed when step_
// receives them in this initializer list.
StoppableStep::StoppableStep(Session& session, std::string stopped, std::string finished)
    : step_(session.Db(), interrupt_, interrupt_, dialogs_),
      stopped_(std::move(stopped)),
      finished_(std::move(finished)) {}

void StoppableStep::StopIfRequested() const {
    if (step_.StopRequested()) throw CommandFailure(kExitInterrupted, stopped_);
}

StoreDrawsProgressReport StoppableStep::StopBetweenDraws() const {
    return [this](const StoreDrawsProgress&) {
        if (step_.StopRequested()) throw StoppedByPlayer();
    };
}

void StoppableStep::TellIfTooLate() const {
    if (step_.StopRequested()) std::cerr << "quorvex-cli: " << finished_ << '\n';
}

}  // namespace quorvex::cli
