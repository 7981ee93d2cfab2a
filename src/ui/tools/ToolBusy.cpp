#include "ui/tools/ToolBusy.h"

#include <QPushButton>

#include "ui/frmMain.h"
#include "ui/tickets/TicketPage.h"

namespace quorvex {

void SetToolBusy(frmMain& window, QWidget* stop, bool running) {
    window.SetStopRequested(false);
    window.SetPipelineBusy(running);
    window.ticketPage()->SetButtonsEnabled(!running);
    window.EventLoopYield().SetStopControl(running ? stop : window.ticketPage()->StopButton());
}

}  // namespace quorvex
