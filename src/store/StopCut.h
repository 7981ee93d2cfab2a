#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include "seams/Yield.h"

namespace quorvex {

// While alive, a Stop cuts short what runs on db: the statement in progress fails as the
// engine's interrupt makes it fail (an interrupted write rolls its whole transaction back),
// and the loops that read or write row by row end where they stand (TakeStop). A step
// opens it around a read it may abandon or a write it may undo, never around its commit,
// which must either happen or not.
class StopCutsStatements {
  public:
    explicit StopCutsStatements(SQLite::Database& db);
    ~StopCutsStatements();
    StopCutsStatements(const StopCutsStatements&) = delete;
    StopCutsStatements& operator=(const StopCutsStatements&) = delete;

    static bool Active(const SQLite::Database& db);

  private:
    SQLite::Database& db_;
};

// Yields once; inside a StopCutsStatements scope of db a stop then throws the failure of an
// interrupted statement. Returns whether a stop has been requested.
bool TakeStop(SQLite::Database& db, Yield& yield);

// Whether a failure is a Stop cutting a statement or a loop short, not a fault of the data.
bool CutByStop(const SQLite::Exception& failure);

// Heads the closing message of a step that a stop reached only once its last write was
// committed: the step is done, and the player is told why the Stop changed nothing.
inline constexpr const char* kStopTooLate = "停止来得太晚,";

}  // namespace quorvex
