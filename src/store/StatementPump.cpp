#include "store/StatementPump.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "store/StopCut.h"

namespace quorvex {

namespace {

// Engine steps between two calls: a few microseconds of work, so the pump's own clock
// decides how often the window is served.
constexpr int kStepsPerCall = 4000;

// The connections whose statement is paused in a pump right now (nested pumps on one
// connection never happen: the pump refuses to re-enter).
std::vector<const sqlite3*>& PausedConnections() {
    static std::vector<const sqlite3*> paused;
    return paused;
}

StatementPump*& ActivePump() {
    static StatementPump* active = nullptr;
    return active;
}

}  // namespace

StatementPump::StatementPump(SQLite::Database& db, Yield& yield)
    : db_(db), yield_(yield), outer_(ActivePump()) {
    sqlite3_progress_handler(db_.getHandle(), kStepsPerCall, &StatementPump::OnProgress, this);
    ActivePump() = this;
}

StatementPump::~StatementPump() {
    ActivePump() = outer_;
    // A pump within a step's own pump on the same connection hands the statements back to it.
    if (outer_ && outer_->db_.getHandle() == db_.getHandle())
        sqlite3_progress_handler(db_.getHandle(), kStepsPerCall, &StatementPump::OnProgress,
                                 outer_);
    else
        sqlite3_progress_handler(db_.getHandle(), 0, nullptr, nullptr);
}

// Called from the engine every few thousand steps: a template, so the call costs no more
// than the work it wraps.
template <typename Serve>
void StatementPump::Pause(const Serve& serve) {
    pausing_ = true;
    auto& paused = PausedConnections();
    paused.push_back(db_.getHandle());
    try {
        serve();
    } catch (...) {
        // The statement goes on whatever the window did.
    }
    paused.erase(std::find(paused.begin(), paused.end(), db_.getHandle()));
    pausing_ = false;
}

bool StatementPump::CanServe() {
    return ActivePump() != nullptr && !ActivePump()->pausing_;
}

void StatementPump::ServeUntil(const std::function<bool()>& finished) {
    StatementPump* pump = ActivePump();
    // A disk operation cannot be cut short: a stop taken here waits for the caller.
    pump->Pause([&] {
        while (!finished()) pump->yield_.PumpWithinStatement();
    });
}

void StatementPump::ServeOnce() {
    if (!CanServe()) return;
    StatementPump* pump = ActivePump();
    pump->Pause([pump] { pump->yield_.PumpWithinStatement(); });
}

bool StatementPump::Pausing(const SQLite::Database& db) {
    const auto& paused = PausedConnections();
    return std::find(paused.begin(), paused.end(), db.getHandle()) != paused.end();
}

int StatementPump::OnProgress(void* self) {
    auto* pump = static_cast<StatementPump*>(self);
    bool stop = false;
    if (!pump->pausing_) pump->Pause([pump, &stop] { stop = pump->yield_.PumpWithinStatement(); });
    // Non-zero makes the engine end the statement as interrupted.
    return stop && StopCutsStatements::Active(pump->db_) ? 1 : 0;
}

}  // namespace quorvex
