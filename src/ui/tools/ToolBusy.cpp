#include "ui/tools/ToolBusy.h"

#include <QWidget>

#include <utility>

#include "ui/frmMain.h"
#include "ui/tickets/TicketPage.h"

namespace quorvex {

ToolBusy::ToolBusy(frmMain& window, QWidget* stop, std::function<void(bool)> showRunning)
    : window_(window), stop_(stop), showRunning_(std::move(showRunning)) {}

void ToolBusy::BeginStep(StepStop& stop) {
    SetBusy(true);
    window_.EventLoopYield().BeginStep(stop, stop_);
}

void ToolBusy::EndStep() {
    SetBusy(false);
    window_.EventLoopYield().EndStep();
}

void ToolBusy::SetBusy(bool running) {
    window_.SetPipelineBusy(running);
    window_.ticketPage()->SetButtonsEnabled(!running);
    showRunning_(running);
}

}  // namespace quorvex
