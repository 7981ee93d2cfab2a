/*
 * Computes, in points, where the chart and its two rows of options go. The chart spans the page's
 * width less 2.5 points each side and 95% of its height. The options form a strip two rows high,
 * inset inside the chart's bottom edge.
 */
#include "ui/charts/ChartPageLayout.h"

#include <algorithm>

namespace quorvex {
namespace {

constexpr int kFirstRowCount = 10;
constexpr double kChartLeft = 2.5;
constexpr double kChartTop = 6.65;
constexpr double kChartHeightShare = 0.95;
constexpr double kStripInset = 2.5;

void PlaceRow(const std::array<QSizeF, kChartOptionCount>& sizes, int first, int end, double left,
              double width, double top, ChartPageGeometry& g) {
    double used = 0;
    for (int i = first; i < end; ++i) used += sizes[i].width();
    // The spare width is split into one gap more than there are options, so each end gets a gap
    // too. For example, a width of 100 and three options totalling 60 points give 40 / 4 = 10
    // points per gap. Too little room clamps the gap to 0.
    const double gap = std::max(0.0, (width - used) / (end - first + 1));
    double x = left + gap;
    for (int i = first; i < end; ++i) {
        g.options[i] = QRectF(QPointF(x, top), sizes[i]);
        x += sizes[i].width() + gap;
    }
}

}  // namespace

ChartPageGeometry ComputeChartPageLayout(QSizeF page,
                                         const std::array<QSizeF, kChartOptionCount>& options) {
    ChartPageGeometry g;
    g.chart = QRectF(kChartLeft, kChartTop, page.width() - 5, kChartHeightShare * page.height());

    double rowHeight = 0;
    // Both rows take the tallest option's height, so every option fits its row.
    for (const QSizeF& size : options) rowHeight = std::max(rowHeight, size.height());
    const double stripLeft = g.chart.left() + kStripInset;
    const double stripWidth = g.chart.width() - 5;
    const double stripBottom = g.chart.bottom() - kStripInset;
    g.strip = QRectF(stripLeft, stripBottom - 2 * rowHeight, stripWidth, 2 * rowHeight);

    PlaceRow(options, 0, kFirstRowCount, stripLeft, stripWidth, g.strip.top(), g);
    PlaceRow(options, kFirstRowCount, kChartOptionCount, stripLeft, stripWidth,
             g.strip.top() + rowHeight, g);
    return g;
}

}  // namespace quorvex
