#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QWidget>

#include <cmath>

namespace quorvex {

// Converts between layout points (1/72 inch) and a widget's pixels at its screen's logical DPI.
class PointScale {
  public:
    explicit PointScale(const QWidget& widget)
        : perPointX_(widget.logicalDpiX() / 72.0), perPointY_(widget.logicalDpiY() / 72.0) {}

    QSizeF ToPoints(QSize pixels) const {
        return QSizeF(pixels.width() / perPointX_, pixels.height() / perPointY_);
    }

    // Edges are rounded rather than sizes, so neighbouring rectangles stay flush.
    QRect ToPixels(const QRectF& points) const {
        const QPoint topLeft(Round(points.left() * perPointX_), Round(points.top() * perPointY_));
        const QPoint bottomRight(Round(points.right() * perPointX_),
                                 Round(points.bottom() * perPointY_));
        return QRect(topLeft, bottomRight - QPoint(1, 1));
    }

    int WidthToPixels(double points) const { return Round(points * perPointX_); }

  private:
    static int Round(double value) { return static_cast<int>(std::lround(value)); }

    double perPointX_;
    double perPointY_;
};

}  // namespace quorvex
