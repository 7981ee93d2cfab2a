#pragma once

#include <SQLiteCpp/Database.h>

#include <functional>
#include <optional>
#include <string>

#include "seams/Dialogs.h"
#include "seams/StepHost.h"
#include "seams/Yield.h"
#include "store/StatementPump.h"
#include "store/WriteInProgress.h"

namespace quorvex {

// What a step tells the player besides its own messages.
struct LongStepTexts {
    // Why it does not start while another step holds a write on the connection.
    std::string refusal = kStepWaitsForWriteMessage;
    // Why it ended when it failed with an exception (see Attempt).
    std::string failure{};
    // The failure is followed by the exception's own text.
    bool failureNamesCause = false;
};

// Who serves the front end within the step's statements: the runner, or the step's own work
// (the history's storing keeps its own pump, and the step's questions come first).
enum class StatementPumping { ByTheRunner, ByTheStep };

// One long step of either front end, from start to end; every step that reads or writes the
// data folder while the front end stays alive starts with one. While alive:
// - it has refused to start while a write is open on the connection (a step started then
//   would join that write's transaction and stand or fall with it), telling why;
// - the host shows itself busy, and the host's Stop requests this step's stop, which the
//   step's loops read through the yield (the stop ends with the step);
// - every statement of the connection serves the front end (StatementPump), unless the step
//   pumps its own.
// At its end the host shows itself idle and hands on the input it held back meanwhile.
// Shaped like a transaction: construct, check Started(), work, let it go out of scope.
class LongStep {
  public:
    LongStep(SQLite::Database& db, Yield& yield, StepHost& host, Dialogs& dialogs,
             LongStepTexts texts = {}, StatementPumping pumping = StatementPumping::ByTheRunner);
    ~LongStep();
    LongStep(const LongStep&) = delete;
    LongStep& operator=(const LongStep&) = delete;

    // False when refused: nothing began, and the player was told why.
    bool Started() const { return started_; }

    bool StopRequested() const { return stop_.Requested(); }
    // A stop the step asks for itself (a question the front end could not answer).
    void RequestStop() { stop_.Request(); }

    // Runs body; a std::exception it throws ends it with the step's failure message (an
    // error), and the answer is false.
    bool Attempt(const std::function<void()>& body);

  private:
    Dialogs& dialogs_;
    StepHost& host_;
    LongStepTexts texts_;
    StepStop stop_;
    bool started_ = false;
    std::optional<StatementPump> pump_;
};

}  // namespace quorvex
