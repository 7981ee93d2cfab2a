#pragma once

#include <SQLiteCpp/Database.h>

#include "seams/Yield.h"

namespace quorvex {

// While alive, every statement of the connection calls yield.PumpWithinStatement() every
// few thousand engine steps, so a long UPDATE, DELETE or sort does not freeze the window.
// The statement is never interrupted: a stop is taken at the caller's next Pump().
class StatementPump {
  public:
    StatementPump(SQLite::Database& db, Yield& yield);
    ~StatementPump();
    StatementPump(const StatementPump&) = delete;
    StatementPump& operator=(const StatementPump&) = delete;

    // True while a statement of db is paused in the pump. Nothing may prepare or step a
    // statement on db then (the engine forbids it): a grid that reads rows lazily shows
    // what it holds and reads the rest later.
    static bool Pausing(const SQLite::Database& db);

  private:
    static int OnProgress(void* self);

    SQLite::Database& db_;
    Yield& yield_;
    bool pausing_ = false;
};

}  // namespace quorvex
