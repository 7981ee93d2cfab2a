/*
 * Makes a tool's count a long step of the window. ToolBusy marks the window busy, disables the
 * ticket page's buttons, shows the tool as running and gives the tool's Stop to the event-loop
 * yield. RunToolStep wraps the work in a LongStep with a PipelineContext built from the window.
 */
#include "ui/tools/ToolBusy.h"

#include <QWidget>

#include <utility>

#include "store/LongStep.h"
#include "store/WriteInProgress.h"
#include "ui/frmMain.h"
#include "ui/tickets/TicketPage.h"

namespace quorvex {

ToolBusy::ToolBusy(frmMain& window, QWidget* stop, std::function<void(bool)> showRunning)
    : window_(window), stop_(stop), showRunning_(std::move(showRunning)) {}

void ToolBusy::BeginStep(StepStop& stop) {
    // The window becomes busy before the yield starts the step; EndStep reverses the order.
    SetBusy(true);
    window_.EventLoopYield().BeginStep(stop, stop_);
}

void ToolBusy::EndStep() {
    SetBusy(false);
    window_.EventLoopYield().EndStep();
}

void ToolBusy::SetBusy(bool running) {
    window_.SetPipelineBusy(running);
    window_.TicketTab()->SetButtonsEnabled(!running);
    showRunning_(running);
}

bool RunToolStep(frmMain& window, SQLite::Database& db, QWidget* stop,
                 std::function<void(bool)> showRunning, PipelineView& view,
                 const char* failureMessage, const std::function<void(PipelineContext&)>& work) {
    ToolBusy busy(window, stop, std::move(showRunning));
    LongStep step(db, window.EventLoopYield(), busy, window.DialogBoxes(),
                  {kStepWaitsForWriteMessage, failureMessage});
    // When the step does not start, for example because a write is open, the work never runs and
    // false is returned.
    if (!step.Started()) return false;
    PipelineContext context{
        db,  window.RecentDraws(), window.Lottery(), window.DialogBoxes(), window.EventLoopYield(),
        view};
    step.Attempt([&] { work(context); });
    return step.StopRequested();
}

}  // namespace quorvex
