/*
 * Builds a boxed, clickable label filled with the given colour through its palette's Window role.
 */
#include "ui/conditions/ColourSwatch.h"

namespace quorvex {

ClickLabel* MakeColourSwatch(const QColor& colour, const QString& toolTip, QWidget* parent) {
    auto* swatch = new ClickLabel(parent);
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->setToolTip(toolTip);
    swatch->setAutoFillBackground(true);
    QPalette fill = swatch->palette();
    fill.setColor(QPalette::Window, colour);
    swatch->setPalette(fill);
    swatch->setFrameShape(QFrame::Box);
    const int side = swatch->fontMetrics().height();
    // The width is one and a half line heights, so a 16-pixel line gives a 24 by 16 swatch.
    swatch->setFixedSize(side + side / 2, side);
    return swatch;
}

}  // namespace quorvex
