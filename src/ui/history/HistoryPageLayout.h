#pragma once

#include <QRectF>
#include <QSizeF>

namespace quorvex {

// Where the history page's parts go, in points relative to the page.
struct HistoryPageGeometry {
    QRectF grid;
    QRectF progressLine;  // under the grid while an update runs; empty otherwise
    QRectF bar;           // holds the three below; their rectangles are relative to the bar
    QRectF entryRow;
    QRectF manualButton;  // "手工更新", above
    QRectF onlineButton;  // "自动更新", below
    QRectF modeBox;
};

inline constexpr double kHistoryGridMinimumWidth = 554.25;

// The grid fills the page (never narrower than 554.25) above a bar with the entry row, the
// two update buttons stacked and the mode box, spread with gaps computed from the bar's width.
// A progress line of the given height, when not 0, takes its height from the grid's bottom.
HistoryPageGeometry LayoutHistoryPage(QSizeF page, QSizeF entryRow, QSizeF button, QSizeF modeBox,
                                      double progressLineHeight = 0);

}  // namespace quorvex
