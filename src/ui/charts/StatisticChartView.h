#pragma once

#include <QChartView>

#include <optional>

#include "analysis/ChartData.h"

class QAbstractSeries;
class QCategoryAxis;
class QValueAxis;

namespace quorvex {

// The chart control of the chart page: shows one data table as bars or as a line, with its
// title, and reports a click. Every point tells its category and value when the pointer rests
// on it or passes over it: a line's dot within a few pixels, a bar anywhere in its column.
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
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Render();
    void AddValueSeries();
    void FitValueAxis();
    void LabelCategories();
    int LabelStep() const;
    // A row's point under a position of the viewport, and the area in which its tip stays.
    struct PointUnder {
        int row;
        QRect area;
    };
    std::optional<PointUnder> PointAt(QPoint at) const;
    QPoint ToViewport(QPointF value) const;
    // Whether there was a point under the pointer to tell of.
    bool ShowPointTip(QPoint at, QPoint global);

    // Kept for the life of the view: axes made afresh for every drawing would leave the old
    // ones on screen until the event loop deletes them.
    QValueAxis* valueAxis_;
    QCategoryAxis* categoryAxis_;
    ChartData data_;
    ChartType type_ = ChartType::Bar;
    int labelStep_ = 1;
};

}  // namespace quorvex
