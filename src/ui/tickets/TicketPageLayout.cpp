/*
 * Computes, in points, where each part of the ticket page goes from the page size and the heights
 * the widgets report. It is a pure function: the same input gives the same geometry and nothing is
 * kept between calls.
 */
#include "ui/tickets/TicketPageLayout.h"

#include <algorithm>

namespace quorvex {
namespace {

// In points, like every rectangle computed here.
constexpr double kFrameMargin = 5;
constexpr double kButtonBarGap = 5;     // above and below the button bar
constexpr double kPanelFromGrid = 7.5;  // at least, between the grid and the panels
constexpr double kTipBelowSteps = 2.5;
constexpr double kProgressBelowFrame = 5;

}  // namespace

TicketPageGeometry LayoutTicketPage(const TicketPageLayoutInput& input) {
    const double W = input.page.width();
    const double H = input.page.height();
    TicketPageGeometry g;
    // A page of 800 by 600 points gives a frame of 760 by 552 starting at 20, 24.
    g.frame = QRectF(0.025 * W, 0.04 * H, 0.95 * W, 0.92 * H);
    const double fw = g.frame.width();
    const double fh = g.frame.height();

    const double top = input.frameCaptionHeight + kFrameMargin;
    // With a status line height of 0 no room is kept for it, and the grid and buttons reach the
    // frame's bottom.
    const double statusRoom =
        input.statusLineHeight > 0 ? input.statusLineHeight + kFrameMargin : 0;
    const double bottom = fh - statusRoom;  // of the room for the grid and the buttons
    const double belowGrid = input.buttonHeight + 2 * kButtonBarGap;
    // The height is clamped at zero, so a frame too short for caption, buttons and status line
    // gives an empty grid rather than a negative one.
    g.grid = QRectF(kFrameMargin, top, 0.6 * fw, std::max(0.0, bottom - top - belowGrid));
    // While the grid's height is positive, the space under it is exactly the buttons plus both
    // gaps, so the bar starts 5 below the grid.
    const double barTop = g.grid.bottom() + (bottom - g.grid.bottom() - input.buttonHeight) / 2;
    g.buttonBar = QRectF(g.grid.left(), barTop, g.grid.width(), input.buttonHeight);
    g.statusLine = QRectF(g.grid.left(), std::max(top, bottom), g.grid.width(),
                          std::min(input.statusLineHeight, std::max(0.0, fh - top)));

    // With a frame 760 wide the grid ends at 461, leaving 286.5; a wish of 300 is then cut to
    // 286.5 and the panel starts at 468.5, the 7.5 minimum beating the centring's 6.25.
    const double room = fw - kFrameMargin - g.grid.right() - kPanelFromGrid;
    const double panelWidth = std::max(0.0, std::min(input.stepsPanelWidth, room));
    const double panelLeft =
        g.grid.right() + std::max(kPanelFromGrid, (fw - g.grid.right() - panelWidth) / 2);
    const double stepsHeight =
        input.stepsPanelHeightForWidth ? input.stepsPanelHeightForWidth(panelWidth) : 0;
    g.stepsPanel = QRectF(panelLeft, top, panelWidth, stepsHeight);

    // The tips reach as far below as the steps start from the top.
    const double tipTop = g.stepsPanel.bottom() + kTipBelowSteps;
    // With top 20, steps 200 high and a frame 552 high, the tips start at 222.5, are 307 high and
    // end 22.5 above the frame's bottom.
    const double tipHeight = fh + stepsHeight - 2 * tipTop;
    g.tipPanel = QRectF(panelLeft, tipTop, panelWidth, std::max(0.0, tipHeight));

    // The bar is clamped to the room under the frame: a page 600 high with the frame ending at 576
    // leaves 19.
    const double barRoom = H - g.frame.bottom() - kProgressBelowFrame;
    g.progressBar = QRectF(g.frame.left(), g.frame.bottom() + kProgressBelowFrame, fw,
                           std::max(0.0, std::min(input.progressBarHeight, barRoom)));
    return g;
}

}  // namespace quorvex
