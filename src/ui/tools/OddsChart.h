#pragma once

#include <QChartView>

#include "pipeline/TicketOdds.h"

class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

namespace quorvex {

// The chance, in percent, that at least one ticket wins each level or better in the next
// draw, a bar per level of the prize table, each labelled with its chance.
class OddsChart final : public QChartView {
    Q_OBJECT
  public:
    explicit OddsChart(QWidget* parent);

    void ShowOdds(const TicketOdds& odds);
    void Clear();
    QBarSet* Chances() const { return chances_; }

  private:
    QBarSet* chances_;
    QBarCategoryAxis* levels_;
    QValueAxis* percent_;
};

}  // namespace quorvex
