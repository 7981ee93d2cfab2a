#pragma once

#include <signal.h>

#include "seams/Yield.h"

namespace quorvex::cli {

// Ctrl+C as the window's Stop button: while alive, SIGINT sets a flag that Pump() reports to
// the long loops, which end where the rules let them and say what is left. A second Ctrl+C
// ends the process as usual; the database's journal undoes what was not committed.
class Interrupt final : public Yield {
  public:
    Interrupt();
    ~Interrupt() override;
    Interrupt(const Interrupt&) = delete;
    Interrupt& operator=(const Interrupt&) = delete;

    bool Pump() override { return Requested(); }
    bool PumpWithinStatement() override { return Requested(); }

    bool Requested() const;
    // Whether the stop came from Ctrl+C rather than from Request().
    bool FromSignal() const;
    // Stops the running step as Ctrl+C would.
    void Request();
    // Forgets the stop, as the window does when a button's run ends; FromSignal() stays.
    void Clear();

  private:
    struct sigaction previous_ {};
};

}  // namespace quorvex::cli
