#include "cli/Interrupt.h"

#include <atomic>

namespace quorvex::cli {
namespace {

// Written by the signal handler, so lock-free atomics only.
std::atomic<bool> stopRequested = false;
std::atomic<bool> signalled = false;
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
    signalled.store(true, std::memory_order_relaxed);
    stopRequested.store(true, std::memory_order_relaxed);
}

}  // namespace

Interrupt::Interrupt() {
    Clear();
    signalled.store(false, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // The handler goes after the first signal, so a second one ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, &previous_);
}

Interrupt::~Interrupt() {
    sigaction(SIGINT, &previous_, nullptr);
}

bool Interrupt::Requested() const {
    return stopRequested.load(std::memory_order_relaxed);
}

bool Interrupt::FromSignal() const {
    return signalled.load(std::memory_order_relaxed);
}

void Interrupt::Request() {
    stopRequested.store(true, std::memory_order_relaxed);
}

void Interrupt::Clear() {
    stopRequested.store(false, std::memory_order_relaxed);
}

}  // namespace quorvex::cli
