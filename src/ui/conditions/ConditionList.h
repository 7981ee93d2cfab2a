#pragma once

#include <QWidget>

#include <array>

#include "filters/ConditionCatalogue.h"

class QCheckBox;

namespace quorvex {

class ClickLabel;

// The fifteen lines of the condition list: a tick box (CheckTiaoJian) that decides whether the
// condition's filter pass runs, and a red description of its allowed values that is enabled
// exactly while the box is ticked.
class ConditionList final : public QWidget {
    Q_OBJECT
  public:
    explicit ConditionList(QWidget* parent);

    // n in 1..15.
    QCheckBox* CheckTiaoJian(int n) const { return boxes_[n - 1]; }
    ClickLabel* Description(int n) const { return descriptions_[n - 1]; }
    // The text is also the tool tip: a long setting is cut off on the line.
    void SetDescription(int n, const QString& text);
    // A custom zone line: enabled and ticked while its zone has members, else neither.
    void SetAvailable(int n, bool available);

  signals:
    void TickChanged(int n, bool ticked);
    // Only an enabled description is clickable.
    void DescriptionClicked(int n);

  private:
    std::array<QCheckBox*, kConditionCount> boxes_{};
    std::array<ClickLabel*, kConditionCount> descriptions_{};
};

}  // namespace quorvex
