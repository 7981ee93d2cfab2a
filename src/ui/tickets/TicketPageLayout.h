#pragma once

#include <QRectF>
#include <QSizeF>

#include <functional>

namespace quorvex {

// Where the ticket page's parts go, in points. The frame and the progress bar are placed in
// the page, everything else in the frame.
struct TicketPageGeometry {
    QRectF frame;
    QRectF grid;
    QRectF buttonBar;   // the buttons side by side, the Stop button over the last
    QRectF statusLine;  // under the button bar, as wide as the grid
    QRectF stepsPanel;
    QRectF tipPanel;
    QRectF progressBar;
};

struct TicketPageLayoutInput {
    QSizeF page;
    double frameCaptionHeight = 0;  // room the frame's caption takes at its top
    double buttonHeight = 0;
    double stepsPanelWidth = 0;  // the width the fixed help text wants
    std::function<double(double width)> stepsPanelHeightForWidth;
    double progressBarHeight = 0;
    double statusLineHeight = 0;  // 0: no status line, the grid takes its room
};

// The frame is 0.95 of the page wide and 0.92 high; the grid takes 0.6 of the frame's width
// with the button bar centred below it and the status line at the frame's bottom; the two
// panels share a left edge right of the grid, the steps above the tips; the progress bar lies
// 5 below the frame.
TicketPageGeometry LayoutTicketPage(const TicketPageLayoutInput& input);

}  // namespace quorvex
