#pragma once

class QWidget;

namespace quorvex {

class frmMain;

// While a tool counts, the window is busy as during a ticket step: the ticket page's steps
// wait, closing is refused, and the Stop that counts is the tool's own. No stop is carried
// into or out of the count.
void SetToolBusy(frmMain& window, QWidget* stop, bool running);

}  // namespace quorvex
