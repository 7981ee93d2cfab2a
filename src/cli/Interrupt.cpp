/*
 * Turns SIGINT into a stop request for the step in progress. BeginStep records the step's StepStop
 * in a file-wide atomic and installs a one-shot handler. The handler marks the signal and forwards
 * it to that StepStop. EndStep puts the earlier handler back and clears the pointer. Requested and
 * Request go through the same pointer, so they act only between BeginStep and EndStep.
 */
#include "cli/Interrupt.h"

#include <atomic>

namespace quorvex::cli {
namespace {

// Read by the signal handler, so lock-free atomics only.
std::atomic<StepStop*> runningStop = nullptr;
std::atomic<bool> signalled = false;
static_assert(std::atomic<StepStop*>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
    signalled.store(true, std::memory_order_relaxed);
    if (StepStop* stop = runningStop.load(std::memory_order_relaxed)) stop->Request();
}

}  // namespace

void Interrupt::BeginStep(StepStop& stop) {
    // Cleared for each step so that FromSignal speaks only of this step's Ctrl+C.
    signalled.store(false, std::memory_order_relaxed);
    runningStop.store(&stop, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The handler goes after the first signal, so a second one ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    // The handler in place before is kept in previous_ for EndStep to restore.
    sigaction(SIGINT, &action, &previous_);
}

void Interrupt::EndStep() {
    // The handler is restored before the pointer is cleared, so OnInterrupt cannot run after the
    // step is forgotten.
    sigaction(SIGINT, &previous_, nullptr);
    runningStop.store(nullptr, std::memory_order_relaxed);
}

bool Interrupt::Requested() const {
    const StepStop* stop = runningStop.load(std::memory_order_relaxed);
    return stop != nullptr && stop->Requested();
}

bool Interrupt::FromSignal() const {
    return signalled.load(std::memory_order_relaxed);
}

void Interrupt::Request() {
    if (StepStop* stop = runningStop.load(std::memory_order_relaxed)) stop->Request();
}

}  // namespace quorvex::cli
