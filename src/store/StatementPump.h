#pragma once

#include <SQLiteCpp/Database.h>

#include <functional>

#include "seams/Yield.h"

namespace quorvex {

// While alive, every statement of the connection calls yield.PumpWithinStatement() every
// few thousand engine steps, so a long UPDATE, DELETE or sort does not freeze the window.
// A stop interrupts the statement only inside a StopCutsStatements scope (StopCut.h);
// elsewhere it is taken at the caller's next Pump().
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

    // For the file layer (PumpingVfs): whether a pump could serve the window while a disk
    // operation runs beside it, and serving it until finished() answers true.
    static bool CanServe();
    static void ServeUntil(const std::function<bool()>& finished);
    // One turn of the window, when a pump could serve it (the yield keeps its own pace).
    static void ServeOnce();

  private:
    static int OnProgress(void* self);
    // Marks the connection paused while serve() runs.
    template <typename Serve>
    void Pause(const Serve& serve);

    SQLite::Database& db_;
    Yield& yield_;
    StatementPump* outer_;  // the pump that was active before this one
    bool pausing_ = false;
};

}  // namespace quorvex
