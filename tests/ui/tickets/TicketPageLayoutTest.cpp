/*
 * Tests LayoutTicketPage as a pure calculation with no widgets. Input builds a
 * TicketPageLayoutInput for a page size, with fixed caption, button and progress-bar heights and a
 * steps panel that grows taller when narrower. Each test checks the returned rectangles for the
 * frame, grid, button bar, panels, progress bar and status line.
 */
#include <gtest/gtest.h>

#include "ui/tickets/TicketPageLayout.h"

namespace quorvex {
namespace {

TicketPageLayoutInput Input(double width, double height) {
    TicketPageLayoutInput input;
    input.page = QSizeF(width, height);
    input.frameCaptionHeight = 10;
    input.buttonHeight = 20;
    input.stepsPanelWidth = 300;
    // The steps panel is 160 high below a width of 300 and 120 at 300 or more, so the height shows
    // which width the layout settled on.
    input.stepsPanelHeightForWidth = [](double w) { return w < 300 ? 160.0 : 120.0; };
    input.progressBarHeight = 14;
    return input;
}

TEST(TicketPageLayoutTest, FrameGridAndButtonBarTakeTheirShares) {
    const TicketPageGeometry g = LayoutTicketPage(Input(1000, 500));
    // On a 1000 by 500 page the frame is 950 wide, which is 95% of the page width.
    EXPECT_EQ(g.frame, QRectF(25, 20, 950, 460));
    // The grid takes 60% of the frame's width: 570 here.
    EXPECT_DOUBLE_EQ(g.grid.width(), 0.6 * 950);
    EXPECT_EQ(g.buttonBar.left(), g.grid.left());
    EXPECT_EQ(g.buttonBar.width(), g.grid.width());
    // Centred in the space between the grid and the frame's bottom.
    EXPECT_DOUBLE_EQ(g.buttonBar.top() - g.grid.bottom(), 460 - g.buttonBar.bottom());
    EXPECT_GT(g.buttonBar.top(), g.grid.bottom());
    // The progress bar spans the frame's width, 5 below the frame's bottom at 20+460=480, so its
    // top is at 485.
    EXPECT_EQ(g.progressBar, QRectF(25, 485, 950, 14));
}

TEST(TicketPageLayoutTest, PanelsShareALeftEdgeRightOfTheGridAndTheTipsFillTheRest) {
    struct Case {
        double width;
        double stepsWidth;  // the room decides: the wanted width or what is left
    };
    // At 1400 there is room for the wanted 300. At 700 the frame is 665 wide and the grid 399,
    // which leaves 665-5-399-5-7.5=248.5, so the panel takes that.
    for (const Case c : {Case{1400, 300}, Case{700, 700 * 0.95 - 5 - 0.6 * 700 * 0.95 - 5 - 7.5}}) {
        SCOPED_TRACE(c.width);
        const TicketPageGeometry g = LayoutTicketPage(Input(c.width, 500));
        // At least 7.5 of gap separates the grid from the panels.
        EXPECT_GE(g.stepsPanel.left() - g.grid.right(), 7.5);
        EXPECT_DOUBLE_EQ(g.stepsPanel.width(), c.stepsWidth);
        EXPECT_LE(g.stepsPanel.right(), g.frame.width());
        EXPECT_EQ(g.tipPanel.left(), g.stepsPanel.left());
        EXPECT_EQ(g.tipPanel.width(), g.stepsPanel.width());
        EXPECT_DOUBLE_EQ(g.tipPanel.top(), g.stepsPanel.bottom() + 2.5);
        // As far from the frame's bottom as the steps start below its top, and 2.5 more.
        EXPECT_DOUBLE_EQ(g.frame.height() - g.tipPanel.bottom(), g.stepsPanel.top() + 2.5);
    }
    const TicketPageGeometry wide = LayoutTicketPage(Input(1400, 500));
    // Centred in the room right of the grid.
    EXPECT_DOUBLE_EQ(wide.stepsPanel.left() - wide.grid.right(),
                     wide.frame.width() - wide.stepsPanel.right());
}

TEST(TicketPageLayoutTest, TheStatusLineTakesTheFramesBottomUnderTheButtons) {
    TicketPageLayoutInput input = Input(1000, 500);
    input.statusLineHeight = 12;
    const TicketPageGeometry g = LayoutTicketPage(input);
    // In frame coordinates the status line sits 5 above the frame's bottom: its top is
    // 460-5-12=443, it is 12 high, and it is aligned with the grid.
    EXPECT_EQ(g.statusLine, QRectF(g.grid.left(), 460 - 5 - 12, g.grid.width(), 12));
    EXPECT_DOUBLE_EQ(g.buttonBar.top() - g.grid.bottom(),
                     g.statusLine.top() - g.buttonBar.bottom());
    EXPECT_GT(g.buttonBar.top(), g.grid.bottom());
    // Without a status line the grid keeps the room.
    EXPECT_EQ(LayoutTicketPage(Input(1000, 500)).grid.height(), g.grid.height() + 12 + 5);
}

TEST(TicketPageLayoutTest, ATinyPageGivesNoNegativeSizes) {
    // A 60 by 30 page is too small for every fixed size, so the layout has to clamp instead of
    // going negative.
    const TicketPageGeometry g = LayoutTicketPage(Input(60, 30));
    for (const QRectF& r : {g.grid, g.stepsPanel, g.tipPanel, g.progressBar, g.statusLine}) {
        EXPECT_GE(r.width(), 0);
        EXPECT_GE(r.height(), 0);
    }
}

}  // namespace
}  // namespace quorvex
