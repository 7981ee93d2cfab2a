#include "ui/conditions/ConditionPageLayout.h"

#include <algorithm>

namespace quorvex {
namespace {

constexpr double kColumnGap = 6;
constexpr double kTopMargin = 3;
constexpr double kScrollBarInset = 4;  // the bar is the page's height less twice this

}  // namespace

ConditionPageGeometry LayoutConditionPage(const ConditionPageInput& in) {
    ConditionPageGeometry g;
    const double leftWidth = std::max(in.pickFrame.width(), in.zoneFrame.width());
    const double groupWidth =
        leftWidth + kColumnGap + in.scrollBarWidth + kColumnGap + in.conditionsFrame.width();
    const double left = std::max(0.0, (in.page.width() - groupWidth) / 2);

    const double centredTop = (in.page.height() - in.conditionsFrame.height() - kTopMargin) / 2;
    const double top = centredTop < 0 ? kTopMargin : centredTop;
    g.pickFrame = QRectF(left, top, leftWidth, in.pickFrame.height());
    g.zoneFrame =
        QRectF(left, g.pickFrame.bottom() + kZoneFrameGap, leftWidth, in.zoneFrame.height());
    const double barLeft = g.pickFrame.right() + kColumnGap;
    g.scrollBar = QRectF(barLeft, kScrollBarInset, in.scrollBarWidth,
                         std::max(0.0, in.page.height() - 2 * kScrollBarInset));
    g.conditionsFrame = QRectF(barLeft + in.scrollBarWidth + kColumnGap, top,
                               in.conditionsFrame.width(), in.conditionsFrame.height());

    // Either column can be the taller one, and a frame cut off at the bottom is no use.
    const double lowest = std::max(g.conditionsFrame.bottom(), g.zoneFrame.bottom()) + kTopMargin;
    const double overflow = lowest - in.page.height();
    g.scrollBarShown = overflow > 0;
    if (g.scrollBarShown) g.scrollRange = std::max(in.pickFrame.height(), overflow);
    return g;
}

}  // namespace quorvex
