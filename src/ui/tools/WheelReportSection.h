#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "pipeline/wheel/WheelReport.h"
#include "ui/tools/ToolPhaseView.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace quorvex {

class WheelReportChart;
class frmMain;

// "覆盖报告": what the tickets of an issue guarantee. Every draw of seven numbers out of the
// condition page's pick, and every draw of 35, against the tickets: how many of them some
// ticket matches in 7, 6, 5, 4 or 3 numbers or more, as a table and a bar chart; for an issue
// wheeled with 保N型, whether every ticket the conditions leave shares N numbers with a kept
// one, and the holes when not. The report runs while the window goes on, with its own Stop.
class WheelReportSection final : public QWidget {
    Q_OBJECT
  public:
    WheelReportSection(frmMain& window, QWidget* parent);

    QLineEdit* Issue() const { return issue_; }
    QLabel* PickLine() const { return pickLine_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* StopButton() const { return stop_; }
    QPushButton* CopyButton() const { return copy_; }
    QLabel* Phase() const { return phase_; }
    QProgressBar* Progress() const { return progress_; }
    QLabel* Summary() const { return summary_; }
    QTableWidget* Matches() const { return matches_; }
    WheelReportChart* Chart() const { return chart_; }
    QLabel* Guarantee() const { return guarantee_; }
    QTableWidget* Holes() const { return holes_; }

    // Reports on the issue, typed into the issue box as if by the player.
    void ReportOn(IssueNo issue);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Run();
    void SetRunning(bool running);
    void ShowStopped();
    void ShowPick();
    void Show(const WheelReport& report);
    void ShowGuarantee(const WheelReport& report);
    void Copy();

    frmMain& window_;
    QLineEdit* issue_;
    QLabel* pickLine_;
    QPushButton* run_;
    QPushButton* stop_;
    QPushButton* copy_;
    QLabel* phase_;
    QProgressBar* progress_;
    ToolPhaseView phaseView_;
    QLabel* summary_;
    QTableWidget* matches_;
    WheelReportChart* chart_;
    QLabel* guarantee_;
    QTableWidget* holes_;
    std::string reportText_;
};

}  // namespace quorvex
