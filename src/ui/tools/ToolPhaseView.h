#pragma once

#include <cstdint>
#include <string>

#include "pipeline/PipelineContext.h"

class QLabel;
class QProgressBar;

namespace quorvex {

// What a tool's long count shows while it runs: the phase's caption and a bar. The tools keep
// no tip box and no grid: what they find is shown once the count ends.
class ToolPhaseView final : public PipelineView {
  public:
    ToolPhaseView(QLabel& phase, QProgressBar& progress) : phase_(phase), progress_(progress) {}

    void BeginPhase(const std::string& caption, std::int64_t total) override;
    void AdvancePhase(std::int64_t done) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgress(int value) override;
    void ShowTip(const std::string&, bool) override {}
    void RefreshTicketGrid(bool) override {}
    void Beep() override;

  private:
    QLabel& phase_;
    QProgressBar& progress_;
    std::int64_t phaseTotal_ = 0;
};

}  // namespace quorvex
