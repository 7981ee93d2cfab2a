#pragma once

#include <QChartView>

#include "analysis/ChartData.h"

class QAbstractSeries;
class QCategoryAxis;
class QValueAxis;

namespace quorvex {

// The chart control of the chart page: shows one data table as bars or as a line, with its
// title, and reports a click. Every point tells its category and value on hover.
class StatisticChartView final : public QChartView {
    Q_OBJECT
  public:
    explicit StatisticChartView(QWidget* parent);

    // Replaces the data, the title and the type.
    void ShowData(const ChartData& data);
    ChartType Type() const { return type_; }
    void SetType(ChartType type);
    QString Title() const;
    // The series on screen: one bar series, or the line segments between empty values.
    QList<QAbstractSeries*> Series() const;
    // Keeps the plot clear of controls laid over the chart's bottom edge.
    void ReserveBottom(int pixels);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Render();
    void AddValueSeries();
    void FitValueAxis();
    void LabelCategories();
    int LabelStep() const;
    void ShowPointTip(int row);

    // Kept for the life of the view: axes made afresh for every drawing would leave the old
    // ones on screen until the event loop deletes them.
    QValueAxis* valueAxis_;
    QCategoryAxis* categoryAxis_;
    ChartData data_;
    ChartType type_ = ChartType::Bar;
    int labelStep_ = 1;
};

}  // namespace quorvex
