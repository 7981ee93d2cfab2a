#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "pipeline/PipelineDriver.h"

namespace quorvex {

// A ticket page that shows nothing, for runs of the steps without a window (scripts, batch
// runs, measurements): what the steps report goes nowhere. Base is PipelineView or a view
// derived from it.
template <typename Base>
class Quiet : public Base {
  public:
    void BeginPhase(const std::string&, std::int64_t) override {}
    void AdvancePhase(std::int64_t) override {}
    void SetProgressMaximum(int) override {}
    void SetProgress(int) override {}
    void ShowTip(const std::string&, bool) override {}
    void RefreshTicketGrid(bool) override {}
    void Beep() override {}
};

// The driver's page without a window: no stop is ever pressed, the grid's issue is the one
// given, and there is nowhere to export to.
class QuietDriverView final : public Quiet<PipelineDriverView> {
  public:
    explicit QuietDriverView(IssueNo gridIssue) : gridIssue_(gridIssue) {}

    void SetFrameCaption(const std::string&) override {}
    void SetProgressVisible(bool) override {}
    void ShowTicketPage() override {}
    void BeginStep(StepStop&) override {}
    void EndStep() override {}
    bool StopRequested() const override { return false; }
    IssueNo CurrentGridIssue() override { return gridIssue_; }
    void KeepCurrentIssue(IssueNo issue) override { gridIssue_ = issue; }
    std::optional<std::filesystem::path> ChooseExportFile(const std::filesystem::path&) override {
        return std::nullopt;
    }
    void OpenExportedFile(const std::filesystem::path&) override {}

  private:
    IssueNo gridIssue_;
};

}  // namespace quorvex
