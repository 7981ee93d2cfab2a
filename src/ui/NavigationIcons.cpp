/*
 * Paints each page's navigation picture in code onto a transparent, antialiased 64 x 64 pixmap.
 * PaintNavigationIcon picks a painter function by page index from a table whose order is the page
 * order; each painter sets its own pen and brush and draws at fixed coordinates on that grid.
 */
#include "ui/NavigationIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvex {
namespace {

// Drawn on a 64 x 64 grid; the button scales the picture to its own size.
constexpr int kSide = 64;

void PaintNews(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(10, 8, 44, 48), 3, 3);
    p.fillRect(QRectF(15, 13, 34, 9), QColor(190, 30, 30));
    p.setPen(QPen(QColor(90, 90, 90), 3));
    // Four text lines at y 29, 35, 41 and 47; 53 passes the limit.
    for (int y = 29; y <= 49; y += 6) p.drawLine(16, y, 48, y);
}

void PaintHistory(QPainter& p) {
    p.setPen(QPen(QColor(30, 70, 140), 2));
    p.setBrush(QColor(235, 242, 255));
    p.drawRect(QRectF(8, 10, 48, 44));
    p.fillRect(QRectF(9, 11, 47, 9), QColor(60, 110, 190));
    // Row lines at y 29, 38 and 47 and column lines at x 24 and 40 split the body under the header
    // band into 4 rows of 3 cells.
    for (int y = 29; y < 54; y += 9) p.drawLine(8, y, 56, y);
    for (int x = 24; x < 56; x += 16) p.drawLine(x, 20, x, 54);
}

void PaintCharts(QPainter& p) {
    p.setPen(QPen(QColor(50, 50, 50), 2));
    p.drawLine(8, 56, 58, 56);
    p.drawLine(8, 56, 8, 8);
    const QColor bars[] = {QColor(70, 150, 70), QColor(230, 160, 30), QColor(60, 110, 190),
                           QColor(200, 50, 50)};
    const int heights[] = {18, 30, 24, 40};
    for (int i = 0; i < 4; ++i) {
        // Bars start at x 14, 25, 36 and 47, each 8 wide, rising from the axis at y 56.
        p.fillRect(QRectF(14 + i * 11, 56 - heights[i], 8, heights[i]), bars[i]);
    }
}

void PaintFilters(QPainter& p) {
    QPainterPath funnel;
    funnel.moveTo(8, 10);
    funnel.lineTo(56, 10);
    funnel.lineTo(37, 32);
    funnel.lineTo(37, 54);
    funnel.lineTo(27, 48);
    funnel.lineTo(27, 32);
    funnel.closeSubpath();
    p.setPen(QPen(QColor(120, 70, 10), 2));
    p.setBrush(QColor(240, 180, 50));
    p.drawPath(funnel);
}

void PaintTickets(QPainter& p) {
    p.setPen(QPen(QColor(150, 30, 30), 2));
    p.setBrush(QColor(255, 245, 225));
    p.drawRoundedRect(QRectF(6, 16, 52, 32), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 40));
    // Four red dots at x 15 to 49.5 on y 28, then three blue ones on y 39 shifted 5 to the right.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(15 + i * 11.5, 28), 4.5, 4.5);
    p.setBrush(QColor(40, 90, 200));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(20 + i * 11.5, 39), 4.5, 4.5);
}

void PaintTools(QPainter& p) {
    const QPointF centre(32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 120, 135));
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.save();
        p.translate(centre);
        // Each tooth is drawn upright about the centre, then turned by its multiple of 45 degrees;
        // save and restore stop the turns from adding up.
        p.rotate(tooth * 45.0);
        p.drawRect(QRectF(-5, -26, 10, 12));
        p.restore();
    }
    p.drawEllipse(centre, 17, 17);
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(centre, 7, 7);
}

void PaintAbout(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 190));
    p.drawEllipse(QPointF(32, 32), 25, 25);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 19), 4, 4);
    p.drawRoundedRect(QRectF(28.5, 27, 7, 22), 2, 2);
}

}  // namespace

QPixmap PaintNavigationIcon(int page) {
    using Painter = void (*)(QPainter&);
    static constexpr Painter kPainters[] = {PaintNews,    PaintHistory, PaintCharts, PaintFilters,
                                            PaintTickets, PaintTools,   PaintAbout};
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // page must be 0..6, since it indexes kPainters directly.
    kPainters[page](painter);
    return picture;
}

}  // namespace quorvex
