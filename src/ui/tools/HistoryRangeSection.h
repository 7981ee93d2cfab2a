#pragma once

#include <QWidget>

#include "filters/RangeFromHistory.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quorvex {

class frmMain;

// "按历史设置条件": sets one condition or all fifteen to the narrowest run of values that holds
// the chosen share of the latest draws' values, as "修改条件" with those bounds would, and shows
// what each condition now allows.
class HistoryRangeSection final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDefaultPercent = 90;
    static constexpr int kDefaultDraws = 100;
    static constexpr int kAllConditions = 0;  // the first choice of the condition box

    HistoryRangeSection(frmMain& window, QWidget* parent);

    // "全部", then the fifteen conditions in catalogue order.
    QComboBox* Condition() const { return condition_; }
    QSpinBox* Percent() const { return percent_; }
    QSpinBox* DrawCount() const { return drawCount_; }
    QPushButton* ApplyButton() const { return apply_; }
    QTableWidget* Results() const { return results_; }

  signals:
    void ConditionsChanged();

  private:
    void Apply();
    void Show(const RangesFromHistory& result);

    frmMain& window_;
    QComboBox* condition_;
    QSpinBox* percent_;
    QSpinBox* drawCount_;
    QPushButton* apply_;
    QTableWidget* results_;
};

}  // namespace quorvex
