#pragma once

#include <QPointer>

#include <functional>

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

}  // namespace quorvex
