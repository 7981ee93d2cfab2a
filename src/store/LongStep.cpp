#include "store/LongStep.h"

#include <exception>
#include <utility>

namespace quorvex {

LongStep::LongStep(SQLite::Database& db, Yield& yield, StepHost& host, Dialogs& dialogs,
                   LongStepTexts texts, StatementPumping pumping)
    : dialogs_(dialogs), host_(host), texts_(std::move(texts)) {
    if (WriteInProgress(db)) {
        dialogs_.ShowMessage(texts_.refusal, MessageIcon::Information);
        return;
    }
    started_ = true;
    host_.BeginStep(stop_);
    if (pumping == StatementPumping::ByTheRunner) pump_.emplace(db, yield);
}

LongStep::~LongStep() {
    if (!started_) return;
    // No statement serves the front end once the step is over; then the input held back
    // while one ran is handed on.
    pump_.reset();
    host_.EndStep();
}

bool LongStep::Attempt(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(texts_.failure + (texts_.failureNamesCause ? failure.what() : ""),
                             MessageIcon::Error);
        return false;
    }
}

}  // namespace quorvex
