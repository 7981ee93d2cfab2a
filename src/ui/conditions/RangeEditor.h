#pragma once

#include <QWidget>

#include "filters/RangeEntry.h"

class QLabel;
class QPushButton;

namespace quorvex {

class BoundBox;

// The range face of the condition editor: lower box ≤ name ≤ upper box, the tip under them
// and the buttons "修改条件", "增加条件", "自动设置", "全部自动" (the last two are never enabled).
class RangeEditor final : public QWidget {
    Q_OBJECT
  public:
    explicit RangeEditor(QWidget* parent);

    // Shows condition n (1..15) with its suggested bounds, whatever its stored setting is.
    void ShowCondition(int n);
    // Puts the bounds into the boxes (the lowest and highest of a setting just loaded).
    void ShowBounds(int lower, int upper);

    BoundBox* LowerBox() const { return lower_; }
    BoundBox* UpperBox() const { return upper_; }
    QLabel* NameLabel() const { return name_; }
    QLabel* TipLabel() const { return tip_; }
    QPushButton* ApplyButton(RangeMode mode) const;
    QPushButton* AutoButton() const { return auto_; }
    QPushButton* AllAutoButton() const { return allAuto_; }

  signals:
    void ApplyClicked(RangeMode mode);

  private:
    BoundBox* lower_;
    QLabel* name_;
    BoundBox* upper_;
    QLabel* tip_;
    QPushButton* replace_;
    QPushButton* add_;
    QPushButton* auto_;
    QPushButton* allAuto_;
};

}  // namespace quorvex
