/*
 * Lays out the history page as pure arithmetic on the sizes it is given. The grid gets the page's
 * width, no less than kHistoryGridMinimumWidth, and the height left above a 52.5-point strip. An
 * optional progress line sits under the grid. The bar below the grid spaces the entry row, the
 * stacked buttons and the mode box by one computed gap.
 */
#include "ui/history/HistoryPageLayout.h"

#include <algorithm>

#include "model/LeadingNumber.h"

namespace quorvex {

namespace {

constexpr double kGridTop = 5;
constexpr double kBelowGrid = 52.5;
constexpr double kBarGap = 2.5;

}  // namespace

HistoryPageGeometry LayoutHistoryPage(QSizeF page, QSizeF entryRow, QSizeF button, QSizeF modeBox,
                                      double progressLineHeight) {
    HistoryPageGeometry g;
    const double gridWidth = std::max(page.width(), kHistoryGridMinimumWidth);
    const double aboveBar = std::max(0.0, page.height() - kBelowGrid);
    // The progress line costs its own height plus one kBarGap; with height 0 the grid keeps that
    // space and progressLine stays an empty QRectF.
    const double progressLineSpace = progressLineHeight > 0 ? progressLineHeight + kBarGap : 0;
    const double gridHeight = std::max(0.0, aboveBar - progressLineSpace);
    g.grid = QRectF(0, kGridTop, gridWidth, gridHeight);
    if (progressLineHeight > 0)
        g.progressLine = QRectF(0, g.grid.bottom() + kBarGap, gridWidth, progressLineHeight);

    const double barTop = g.grid.bottom() + progressLineSpace + kBarGap;
    // The buttons are stacked, so they count twice towards the bar's height.
    const double barHeight = std::max({entryRow.height(), 2 * button.height(), modeBox.height()});
    g.bar = QRectF(g.grid.left(), barTop, gridWidth, barHeight);

    // Five gaps share the bar's spare width: one left of the entry row, three between the buttons
    // and the mode box, one left over at the right. With width 800 and widths 300, 80 and 147.5,
    // the gap is (800-300-2.5-80-147.5)/5 = 54.
    const double gap = static_cast<double>(RoundHalfEven(
        (gridWidth - entryRow.width() - kBarGap - button.width() - modeBox.width()) / 5));
    const auto centredTop = [&](double height) { return (barHeight - height) / 2; };

    g.entryRow = QRectF(gap, centredTop(entryRow.height()), entryRow.width(), entryRow.height());
    const double buttonsLeft = g.entryRow.right() + kBarGap;
    const double buttonsTop = centredTop(2 * button.height());
    g.manualButton = QRectF(buttonsLeft, buttonsTop, button.width(), button.height());
    g.onlineButton =
        QRectF(buttonsLeft, buttonsTop + button.height(), button.width(), button.height());
    g.modeBox = QRectF(g.manualButton.right() + 3 * gap, centredTop(modeBox.height()),
                       modeBox.width(), modeBox.height());
    return g;
}

}  // namespace quorvex
