#pragma once

#include <QGroupBox>

#include <array>
#include <vector>

#include "filters/ConditionStorage.h"
#include "filters/CustomZoneCounts.h"
#include "filters/FilterSettings.h"

class QStackedWidget;

namespace quorvex {

class ConditionList;
class ConditionTabStrip;
class RangeEditor;
class PreviewLine;
class SchemeBar;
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
    // Ticks the boxes and chooses the wheel as the player would; a custom zone line whose
    // zone is empty stays unticked.
    void ShowTicksAndWheel(const std::array<bool, kConditionCount>& ticked, WheelOption wheel);
    // The bound boxes of the chosen condition show the lowest and highest of its allowed
    // values (ascending, per condition 1..15), as a set loaded just now has them; a condition
    // that allows nothing shows its suggested bounds.
    void ShowAllowedBounds(const std::array<std::vector<int>, kConditionCount>& allowed);

    ConditionTabStrip* Tabs() const { return tabs_; }
    RangeEditor* Range() const { return range_; }
    WheelOptions* Wheel() const { return wheel_; }
    ConditionList* List() const { return list_; }
    SchemeBar* Schemes() const { return schemes_; }
    PreviewLine* Preview() const { return preview_; }
    bool ShowsWheelFace() const;

  signals:
    // A range was stored.
    void RangeApplied();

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
    PreviewLine* preview_;
    SchemeBar* schemes_;
    CustomZoneCounts zoneCounts_;
};

}  // namespace quorvex
