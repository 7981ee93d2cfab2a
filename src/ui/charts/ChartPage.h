#pragma once

#include <QWidget>

#include <array>

#include "analysis/ChartData.h"

class QRadioButton;

namespace quorvex {

class StatisticChartView;
class frmMain;

// The chart page "数据图表": seventeen chart options over one chart control. An option shows
// its chart from the current history; a click on the chart switches bars and lines.
class ChartPage final : public QWidget {
    Q_OBJECT
  public:
    ChartPage(frmMain& window, QWidget* parent);

    void ShowStatisticChart(int index);
    void ToggleChartType();
    // Draws the chart of the first selected option, as entering the page does.
    void ShowSelectedChart();

    QRadioButton* ChartOption(int index) const { return options_[index]; }
    StatisticChartView* Chart() const { return chart_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void LayoutPage();

    frmMain& window_;
    StatisticChartView* chart_;
    std::array<QRadioButton*, kChartOptionCount> options_{};
};

}  // namespace quorvex
