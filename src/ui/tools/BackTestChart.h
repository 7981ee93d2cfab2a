#pragma once

#include <QChartView>

#include "filters/BackTest.h"

class QCategoryAxis;
class QScatterSeries;
class QValueAxis;

namespace quorvex {

// Pass or fail of every back-tested draw, oldest on the left: a dot on the line "通过" when the
// draw passes every ticked condition, on "未通过" when not. Hovering a dot names its issue.
class BackTestChart final : public QChartView {
    Q_OBJECT
  public:
    explicit BackTestChart(QWidget* parent);

    void ShowResult(const BackTestResult& result);
    QScatterSeries* Passed() const { return passed_; }
    QScatterSeries* Failed() const { return failed_; }

  private:
    void ShowPointTip(const QPointF& point, bool state);

    QScatterSeries* passed_;
    QScatterSeries* failed_;
    QValueAxis* drawAxis_;
    QCategoryAxis* verdictAxis_;
    std::vector<IssueNo> issues_;
};

}  // namespace quorvex
