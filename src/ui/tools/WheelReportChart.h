#pragma once

#include <QChartView>

#include "pipeline/wheel/WheelCoverage.h"

class QBarSet;
class QValueAxis;

namespace quorvex {

// The report's counts as bars side by side for 7, 6, 5, 4 and 3 matches or more: the share
// of the draws within the pick and of every draw of 35 that some ticket meets so well, each
// bar labelled with its share.
class WheelReportChart final : public QChartView {
    Q_OBJECT
  public:
    explicit WheelReportChart(QWidget* parent);

    void ShowMatches(const BestMatches& matches);
    void Clear();
    QBarSet* PickShares() const { return pickShares_; }
    QBarSet* AllShares() const { return allShares_; }

  private:
    QBarSet* pickShares_;
    QBarSet* allShares_;
};

}  // namespace quorvex
