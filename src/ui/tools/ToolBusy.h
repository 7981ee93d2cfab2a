#pragma once

#include <QPointer>

#include <functional>

#include "pipeline/PipelineContext.h"
#include "seams/StepHost.h"

class QWidget;

namespace quorvex {

class frmMain;

// The window's side of a tool's long step: while the tool counts, the window is busy as during
// a ticket step (the ticket page's steps wait, closing is refused) and the Stop that counts is
// the tool's own; showRunning shows the tool's controls running, then idle.
class ToolBusy final : public StepHost {
  public:
    ToolBusy(frmMain& window, QWidget* stop, std::function<void(bool)> showRunning);

    void BeginStep(StepStop& stop) override;
    void EndStep() override;

  private:
    void SetBusy(bool running);

    frmMain& window_;
    QPointer<QWidget> stop_;
    std::function<void(bool)> showRunning_;
};

// Runs a tool's count over the main connection as a long step of the window (ToolBusy, then
// LongStep): refused while a write is open, a failure named by failureMessage. Returns whether
// the player's Stop ended it.
bool RunToolStep(frmMain& window, SQLite::Database& db, QWidget* stop,
                 std::function<void(bool)> showRunning, PipelineView& view,
                 const char* failureMessage, const std::function<void(PipelineContext&)>& work);

}  // namespace quorvex
