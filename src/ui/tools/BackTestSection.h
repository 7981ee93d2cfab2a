#pragma once

#include <QWidget>

#include "filters/BackTest.h"
#include "pipeline/KeptShare.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quorvex {

class BackTestChart;
class frmMain;

// "条件回测": runs the current conditions, ticks and custom zones over the latest draws, each
// measured as a ticket of its own issue, and shows how each condition and the whole run did,
// the chart of pass and fail per draw, and the draws that failed with the conditions they
// failed.
class BackTestSection final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDefaultDraws = 100;

    BackTestSection(frmMain& window, QWidget* parent);

    QSpinBox* DrawCount() const { return drawCount_; }
    QPushButton* RunButton() const { return run_; }
    QLabel* Summary() const { return summary_; }
    // Whether the ticked conditions beat tickets chosen at random on these draws.
    QLabel* Edge() const { return edge_; }
    QTableWidget* Conditions() const { return conditions_; }
    BackTestChart* Chart() const { return chart_; }
    QTableWidget* Failures() const { return failures_; }

  private:
    void Run();
    void Show(const BackTestResult& result);
    void ShowEdge(const BackTestResult& result, const KeptShare& kept);

    frmMain& window_;
    QSpinBox* drawCount_;
    QPushButton* run_;
    QLabel* summary_;
    QLabel* edge_;
    QTableWidget* conditions_;
    BackTestChart* chart_;
    QTableWidget* failures_;
};

}  // namespace quorvex
