#pragma once

#include <QWidget>

#include <array>

class QButtonGroup;
class QToolButton;

namespace quorvex {

// The condition tab strip: tabs 1..15 are the conditions, tab 16 the wheel options. Sixteen
// captions do not fit one row beside the pick panel, so the tabs wrap in three rows: the
// eight features, the four fixed zones, the three custom zones with the wheel options.
class ConditionTabStrip final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTabs = 16;

    explicit ConditionTabStrip(QWidget* parent);

    // n in 1..16.
    QToolButton* Tab(int n) const { return tabs_[n - 1]; }
    int Selected() const;

  signals:
    // Every click, also on the tab already selected.
    void TabClicked(int n);

  private:
    std::array<QToolButton*, kTabs> tabs_{};
    QButtonGroup* group_;
};

}  // namespace quorvex
