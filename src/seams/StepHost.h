#pragma once

#include <atomic>

namespace quorvex {

// The Stop of one long step. The step's runner (LongStep) owns it, so no stop is carried
// into or out of a step; the front end's Stop (the window's Stop control, Ctrl+C, a question
// it cannot answer) sets it while the step runs, and the step's yield reports it.
class StepStop {
  public:
    // Safe from a signal handler.
    void Request() noexcept { requested_.store(true, std::memory_order_relaxed); }
    bool Requested() const noexcept { return requested_.load(std::memory_order_relaxed); }

  private:
    std::atomic<bool> requested_{false};
};

// What a front end does around a long step: shows itself busy and routes its Stop to the
// step's while the step runs; afterwards shows itself idle and hands on the input held back
// meanwhile. LongStep calls these once each, in this order.
class StepHost {
  public:
    virtual ~StepHost() = default;
    virtual void BeginStep(StepStop& stop) = 0;
    virtual void EndStep() = 0;
};

}  // namespace quorvex
