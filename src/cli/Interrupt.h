#pragma once

#include <signal.h>

#include "seams/StepHost.h"
#include "seams/Yield.h"

namespace quorvex::cli {

// Ctrl+C as the window's Stop button: while a step runs (BeginStep to EndStep), SIGINT
// requests the step's stop, which Pump() reports to the long loops; they end where the rules
// let them and say what is left. A second Ctrl+C ends the process as usual; the database's
// journal undoes what was not committed. Outside a step Ctrl+C ends the process at once.
class Interrupt final : public Yield, public StepHost {
  public:
    Interrupt() = default;
    Interrupt(const Interrupt&) = delete;
    Interrupt& operator=(const Interrupt&) = delete;

    void BeginStep(StepStop& stop) override;
    void EndStep() override;

    bool Pump() override { return Requested(); }
    bool PumpWithinStatement() override { return Requested(); }

    // Whether the running step was asked to stop; false outside a step.
    bool Requested() const;
    // Whether the last step's stop came from Ctrl+C rather than from Request().
    bool FromSignal() const;
    // Stops the running step as Ctrl+C would.
    void Request();

  private:
    struct sigaction previous_ {};
};

}  // namespace quorvex::cli
