#include "ui/conditions/ConditionPageLayout.h"

#include <algorithm>

namespace quorvex {
namespace {

constexpr double kColumnGap = 18;
constexpr double kTopMargin = 3;
constexpr double kScrollBarInset = 4;  // the bar is the page's height less twice this
constexpr double kScrollBarGap = 3;    // between the bar and the group left of it

}  // namespace

ConditionPageGeometry LayoutConditionPage(const ConditionPageInput& in) {
    ConditionPageGeometry g;
    const double centredTop = (in.page.height() - in.conditionsFrame.height() - kTopMargin) / 2;
    const double top = centredTop < 0 ? kTopMargin : centredTop;
    // Either column can be the taller one, and a frame cut off at the bottom is no use.
    const double leftBottom = top + in.pickFrame.height() + kZoneFrameGap + in.zoneFrame.height();
    const double rightBottom = top + in.conditionsFrame.height();
    const double overflow = std::max(leftBottom, rightBottom) + kTopMargin - in.page.height();
    g.scrollBarShown = overflow > 0;
    if (g.scrollBarShown) g.scrollRange = overflow;

    // The bar stands at the page's right edge, where a player looks for it; while it shows,
    // the group is centred in the room left of it.
    const double room =
        in.page.width() - (g.scrollBarShown ? in.scrollBarWidth + kScrollBarGap : 0);
    const double leftWidth = std::max(in.pickFrame.width(), in.zoneFrame.width());
    const double groupWidth = leftWidth + kColumnGap + in.conditionsFrame.width();
    const double left = std::max(0.0, (room - groupWidth) / 2);
    g.pickFrame = QRectF(left, top, leftWidth, in.pickFrame.height());
    g.zoneFrame =
        QRectF(left, g.pickFrame.bottom() + kZoneFrameGap, leftWidth, in.zoneFrame.height());
    g.conditionsFrame = QRectF(g.pickFrame.right() + kColumnGap, top, in.conditionsFrame.width(),
                               in.conditionsFrame.height());
    g.scrollBar = QRectF(in.page.width() - in.scrollBarWidth, kScrollBarInset, in.scrollBarWidth,
                         std::max(0.0, in.page.height() - 2 * kScrollBarInset));
    return g;
}

}  // namespace quorvex
