#pragma once

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "pipeline/PipelineDriver.h"

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace quorvex {

class TicketGrid;
class TicketOddsLine;
class frmMain;

inline constexpr const char* kTicketFrameStartCaption = "如果下表中还没有号码,请先初始化...";

// The page "投注号码": the ticket grid in its frame, whose caption tells the step running, the
// pipeline buttons with the Stop button over the last, a status line with the issue shown and
// the tickets of the table, the steps and tips panels, and the progress bar under the frame.
// Its buttons run the pipeline driver.
class TicketPage final : public QWidget, public PipelineDriverView {
    Q_OBJECT
  public:
    // Where an export goes, given the file suggested (a name alone, or in the latest export's
    // folder); nullopt when the player cancels.
    using ExportFileChooser =
        std::function<std::optional<std::filesystem::path>(const QString& suggested)>;

    TicketPage(frmMain& window, QWidget* parent);

    // The desktop's save dialog unless replaced (a front end without one, a test).
    void SetExportFileChooser(ExportFileChooser chooser) { chooseExportFile_ = std::move(chooser); }

    TicketGrid* Grid() const { return grid_; }
    QPushButton* PipelineButton(int index) const { return buttons_[index]; }
    QPushButton* StopButton() const { return stop_; }
    QProgressBar* Progress() const { return progress_; }
    QGroupBox* TicketFrame() const { return frame_; }
    QLabel* StatusLine() const { return statusLine_; }
    QLabel* StepsText() const { return stepsText_; }
    QPlainTextEdit* TextChaoZuoTip() const { return tipBox_; }
    // The tip box's text with its line breaks as written (CR LF).
    const std::string& TipText() const { return tipText_; }

    // PipelineView
    void BeginPhase(const std::string& caption, std::int64_t total) override;
    void AdvancePhase(std::int64_t done) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgress(int value) override;
    void ShowTip(const std::string& text, bool prepend) override;
    void RefreshTicketGrid(bool emptyView) override;
    void Beep() override;

    // PipelineDriverView
    void SetFrameCaption(const std::string& text) override;
    void SetProgressVisible(bool visible) override;
    void ShowTicketPage() override;
    // A step started: the buttons off, the window busy, the Stop shown and routed to the step.
    void BeginStep(StepStop& stop) override;
    // The step ended: the Stop hidden, the bar and caption cleared, the page idle again.
    void EndStep() override;
    bool StopRequested() const override;
    IssueNo CurrentGridIssue() override;
    void KeepCurrentIssue(IssueNo issue) override;
    std::optional<std::filesystem::path> ChooseExportFile(
        const std::filesystem::path& suggested) override;
    void OpenExportedFile(const std::filesystem::path& file) override;

    // The pipeline buttons and the coverage report, off while a step of the page or a tool runs.
    void SetButtonsEnabled(bool enabled);

  signals:
    // The player asked, from the grid's context menu, what the tickets of the issue shown
    // guarantee; 0 when the grid is empty.
    void WheelReportWanted(IssueNo issue);
    // The player asked, from the grid's context menu, why the current row's ticket is kept.
    void ExplanationWanted(IssueNo issue, const CompactTicket& ticket);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void RunPipelineButton(int index);
    void FinishGridRefresh();
    void ShowStatus();
    // Whether the condition page's wheel option reduces the tickets (anything but 保七型).
    bool WheelAskedFor() const;
    void NoticeUnwheeledOnce();
    std::optional<std::filesystem::path> AskForExportFile(const QString& suggested);
    void LayoutPage();

    frmMain& window_;
    QGroupBox* frame_;
    TicketGrid* grid_;
    std::array<QPushButton*, kPipelineButtonCount> buttons_{};
    QPushButton* stop_;
    QLabel* statusLine_;
    QGroupBox* steps_;
    QLabel* stepsText_;
    QGroupBox* tips_;
    QPlainTextEdit* tipBox_;
    QProgressBar* progress_;
    QAction* reportAction_;
    QAction* explainAction_;
    std::string tipText_;
    std::int64_t phaseTotal_ = 0;
    ExportFileChooser chooseExportFile_;
    // The damaged rows the player chose to keep, remembered from one step to the next.
    DamagedRowsMemo keptDamaged_;
    // The odds of the issue shown, counted anew once a step's grid is in.
    TicketOddsLine* odds_ = nullptr;
    bool oddsStale_ = false;
    bool unwheeledNoticed_ = false;
};

}  // namespace quorvex
