#pragma once

#include <QRectF>
#include <QSizeF>

namespace quorvex {

// What the condition page's layout needs, every length in points.
struct ConditionPageInput {
    QSizeF page;
    QSizeF pickFrame;        // "第一步：选取号码"
    QSizeF zoneFrame;        // "自定义区间设置", under the pick frame
    QSizeF conditionsFrame;  // "第二步：过滤缩水设置条件"
    double scrollBarWidth = 0;
};

// Where the parts go, in points relative to the page, before any scrolling.
struct ConditionPageGeometry {
    QRectF pickFrame;
    QRectF zoneFrame;
    QRectF conditionsFrame;
    QRectF scrollBar;
    bool scrollBarShown = false;
    double scrollRange = 0;  // how far the columns move up to show the bottom of the taller one
};

inline constexpr double kZoneFrameGap = 12.25;

// Left column the pick frame with the zone frame under it, right column the conditions frame,
// the two centred as a group but never left of the page. The scroll bar, at the page's right
// edge, appears whenever a column does not fit the page, and reaches just far enough to show
// the bottom of the taller column.
ConditionPageGeometry LayoutConditionPage(const ConditionPageInput& input);

}  // namespace quorvex
