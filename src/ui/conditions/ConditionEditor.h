#pragma once

#include <QGroupBox>

#include "filters/ConditionStorage.h"
#include "filters/CustomZoneCounts.h"

class QStackedWidget;

namespace quorvex {

class ConditionList;
class ConditionTabStrip;
class RangeEditor;
class WheelOptions;
class frmMain;

// The frame "第二步：过滤缩水设置条件": the tab strip, the range or wheel face, and the list of
// the fifteen conditions. Ticks and the wheel choice go straight into the window's
// FilterSettings, where the pipeline reads them.
class ConditionEditor final : public QGroupBox {
    Q_OBJECT
  public:
    ConditionEditor(frmMain& window, QWidget* parent);

    // Every list line shows its stored setting.
    void DescribeAllConditions();
    // The custom zone lines follow their zones' members; an empty zone's tab warns.
    void SetCustomZoneCounts(const CustomZoneCounts& counts);

    ConditionTabStrip* Tabs() const { return tabs_; }
    RangeEditor* Range() const { return range_; }
    WheelOptions* Wheel() const { return wheel_; }
    ConditionList* List() const { return list_; }
    bool ShowsWheelFace() const;

  private:
    void ChooseTab(int n);
    void ApplyRange(RangeMode mode);
    void ShowDescription(int n);
    void Describe(int n);

    frmMain& window_;
    ConditionTabStrip* tabs_;
    QStackedWidget* faces_;
    RangeEditor* range_;
    WheelOptions* wheel_;
    ConditionList* list_;
    CustomZoneCounts zoneCounts_;
};

}  // namespace quorvex
