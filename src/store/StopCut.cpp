/*
 * Tracks, per connection handle, whether a stop may cut work short, and turns a stop taken inside
 * such a scope into the same interrupt failure the engine raises.
 */
#include "store/StopCut.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace quorvex {

namespace {

// The connections a Stop may cut short right now; scopes on one connection may nest.
std::vector<const sqlite3*>& CuttingConnections() {
    static std::vector<const sqlite3*> cutting;
    return cutting;
}

}  // namespace

StopCutsStatements::StopCutsStatements(SQLite::Database& db) : db_(db) {
    CuttingConnections().push_back(db_.getHandle());
}

StopCutsStatements::~StopCutsStatements() {
    auto& cutting = CuttingConnections();
    // Nested scopes push the handle again; each destructor removes one copy, so cutting lasts
    // until the outermost scope ends.
    cutting.erase(std::find(cutting.begin(), cutting.end(), db_.getHandle()));
}

bool StopCutsStatements::Active(const SQLite::Database& db) {
    const auto& cutting = CuttingConnections();
    return std::find(cutting.begin(), cutting.end(), db.getHandle()) != cutting.end();
}

bool TakeStop(SQLite::Database& db, Yield& yield) {
    const bool stop = yield.Pump();
    if (stop && StopCutsStatements::Active(db)) throw SQLite::Exception("已停止", SQLITE_INTERRUPT);
    return stop;
}

bool CutByStop(const SQLite::Exception& failure) {
    // Masking the low byte maps extended result codes onto their primary code.
    return (failure.getErrorCode() & 0xff) == SQLITE_INTERRUPT;
}

}  // namespace quorvex
