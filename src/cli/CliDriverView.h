#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cli/Interrupt.h"
#include "cli/ProgressLine.h"
#include "cli/Report.h"
#include "pipeline/PipelineDriver.h"

namespace quorvex::cli {

// The ticket page without a window: the status line and the bars become the progress line,
// the tip box's new entries go into the report, Ctrl+C is the Stop button, and the page's
// buttons, grid and sounds are nowhere. The command's request names the issue and the
// export's file, so the grid's issue and the save dialog are never asked for.
class CliDriverView final : public PipelineDriverView {
  public:
    CliDriverView(Report& report, ProgressLine& progress, Interrupt& interrupt);

    void BeginPhase(const std::string& caption, std::int64_t total) override;
    void AdvancePhase(std::int64_t done) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgress(int value) override;
    void ShowTip(const std::string& text, bool prepend) override;
    void RefreshTicketGrid(bool) override {}
    void Beep() override {}

    void SetFrameCaption(const std::string& text) override;
    void SetProgressVisible(bool) override {}
    void ShowTicketPage() override {}
    void BeginStep(StepStop& stop) override { interrupt_.BeginStep(stop); }
    void EndStep() override { interrupt_.EndStep(); }
    bool StopRequested() const override { return interrupt_.Requested(); }
    IssueNo CurrentGridIssue() override { return 0; }
    void KeepCurrentIssue(IssueNo) override {}
    std::optional<std::filesystem::path> ChooseExportFile(const std::filesystem::path&) override {
        return std::nullopt;
    }
    void OpenExportedFile(const std::filesystem::path& file) override;

  private:
    Report& report_;
    ProgressLine& progress_;
    Interrupt& interrupt_;
    int maximum_ = 0;
};

}  // namespace quorvex::cli
