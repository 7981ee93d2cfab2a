#include "cli/StoppableStep.h"

#include <iostream>
#include <stdexcept>
#include <utility>

#include "cli/CommandFailure.h"

namespace quorvex::cli {
namespace {

class StoppedByPlayer : public std::runtime_error {
  public:
    StoppedByPlayer() : std::runtime_error("已停止") {}
};

}  // namespace

StoppableStep::StoppableStep(std::string stopped, std::string finished)
    : stopped_(std::move(stopped)), finished_(std::move(finished)) {}

void StoppableStep::StopIfRequested() const {
    if (interrupt_.Requested()) throw CommandFailure(kExitInterrupted, stopped_);
}

StoreDrawsProgressReport StoppableStep::StopBetweenDraws() const {
    return [this](const StoreDrawsProgress&) {
        if (interrupt_.Requested()) throw StoppedByPlayer();
    };
}

void StoppableStep::TellIfTooLate() const {
    if (interrupt_.Requested()) std::cerr << "quorvex-cli: " << finished_ << '\n';
}

}  // namespace quorvex::cli
