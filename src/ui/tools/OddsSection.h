#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "pipeline/TicketOdds.h"
#include "ui/tools/ToolPhaseView.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace quorvex {

class OddsChart;
class frmMain;

// "中奖机会": the arithmetic of an issue's tickets for the next draw, exact over its
// 188,286,560 outcomes: per level of the prize table the chance that at least one ticket wins
// it or better and the tickets that win it on average, as a table and a bar chart; what the
// tickets cost and return on average; and for a wheeled issue the chance that its guarantee
// pays off. The count runs while the window goes on, with its own Stop.
class OddsSection final : public QWidget {
    Q_OBJECT
  public:
    OddsSection(frmMain& window, QWidget* parent);

    QLineEdit* Issue() const { return issue_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* StopButton() const { return stop_; }
    QLabel* Phase() const { return phase_; }
    QLabel* Summary() const { return summary_; }
    QTableWidget* Levels() const { return levels_; }
    OddsChart* Chart() const { return chart_; }
    QLabel* Wheel() const { return wheel_; }

    // Counts the issue's odds, typed into the issue box as if by the player.
    void CountFor(IssueNo issue);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Run();
    void SetRunning(bool running);
    void Clear(const QString& summary);
    void Show(const TicketOdds& odds);
    void ShowWheel(const TicketOdds& odds);

    frmMain& window_;
    QLineEdit* issue_;
    QPushButton* run_;
    QPushButton* stop_;
    QLabel* phase_;
    QProgressBar* progress_;
    ToolPhaseView phaseView_;
    QLabel* summary_;
    QTableWidget* levels_;
    OddsChart* chart_;
    QLabel* wheel_;
    std::string settingFault_;
};

}  // namespace quorvex
