#pragma once

#include <string>

#include "cli/Interrupt.h"
#include "history/StoreDraws.h"

namespace quorvex::cli {

// Ctrl+C during a step that changes the data folder or writes a file, as the window's Stop:
// while alive, Ctrl+C no longer ends the process where it stands. The step ends at its next
// chance with nothing changed and says so (exit status 130), or, when the change is already
// being kept, finishes and reports, adding that the stop came too late.
class StoppableStep {
  public:
    // stopped: what the player is told when the step ends with nothing changed;
    // finished: what follows the step's report when the stop came too late.
    StoppableStep(std::string stopped, std::string finished);

    Interrupt& interrupt() { return interrupt_; }

    // Ends the command with the stopped message when Ctrl+C has come.
    void StopIfRequested() const;

    // For StoreDraws: after each draw stored, a Ctrl+C ends the storing there, undone.
    StoreDrawsProgressReport StopBetweenDraws() const;

    // After the step's report: the stop came after the change was kept.
    void TellIfTooLate() const;

  private:
    Interrupt interrupt_;
    std::string stopped_;
    std::string finished_;
};

}  // namespace quorvex::cli
