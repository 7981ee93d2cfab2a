#include "ui/tools/ToolPhaseView.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace quorvex {
namespace {

constexpr int kPhaseBarSteps = 100;

}  // namespace

void ToolPhaseView::BeginPhase(const std::string& caption, std::int64_t total) {
    if (!caption.empty()) phase_.setText(QString::fromStdString(caption));
    phaseTotal_ = total;
    // A phase of unknown length shows the bar busy: it still moves while the window is served.
    progress_.setRange(0, total > 0 ? kPhaseBarSteps : 0);
    progress_.setValue(0);
}

void ToolPhaseView::AdvancePhase(std::int64_t done) {
    if (phaseTotal_ <= 0) return;
    progress_.setValue(
        static_cast<int>(std::min(done, phaseTotal_) * kPhaseBarSteps / phaseTotal_));
}

void ToolPhaseView::SetProgressMaximum(int maximum) {
    phaseTotal_ = 0;
    progress_.setRange(0, maximum);
}

void ToolPhaseView::SetProgress(int value) {
    if (value <= progress_.maximum()) progress_.setValue(value);
}

void ToolPhaseView::Beep() {
    QApplication::beep();
}

}  // namespace quorvex
