/*
 * Checks the main window's pure geometry functions against worked numbers. It covers the layout of
 * frame, main area, navigation strip and page for a given window size, the centring of a panel,
 * and where the startup window sits on a screen.
 */
#include <gtest/gtest.h>

#include "ui/MainWindowLayout.h"

namespace quorvex {
namespace {

constexpr QSizeF kOption(50, 13.5);
constexpr double kButtonHeight = 30;

TEST(MainWindowLayoutTest, PlacesFrameMainAreaStripAndPagesInProportion) {
    const MainWindowLayoutGeometry g =
        ComputeMainWindowLayout({QSizeF(1000, 600), kOption, kButtonHeight});

    EXPECT_EQ(g.outerFrame, QRectF(1.5, 1.5, 980.5, 552));
    EXPECT_EQ(g.mainArea, QRectF(9, 17.5, 966, 528.5));
    // (966 - 10) / 7 = 136.57 makes buttons 137 wide; their bottom is 5 above the main area's.
    EXPECT_EQ(g.navButtons[0], QRectF(5, 493.5, 137, 30));
    EXPECT_EQ(g.navButtons[6], QRectF(827, 493.5, 137, 30));
    // Option 3 is centred over button 3, which starts at 5 + 3 × 137 = 416, so its left is 416 +
    // 68.5 − 25 = 459.5.
    EXPECT_EQ(g.pageOptions[3], QRectF(459.5, 477.5, 50, 13.5));
    EXPECT_EQ(g.separator.topLeft(), QPointF(2.5, 467.5));
    EXPECT_EQ(g.separator.width(), 961);
    // The page takes 1% and 98% of the main area's 966, giving left 9.66 and width 946.68; its
    // bottom is 5 above the separator at 467.5.
    EXPECT_DOUBLE_EQ(g.page.left(), 9.66);
    EXPECT_DOUBLE_EQ(g.page.top(), 5);
    EXPECT_DOUBLE_EQ(g.page.width(), 946.68);
    EXPECT_DOUBLE_EQ(g.page.bottom(), 462.5);
}

TEST(MainWindowLayoutTest, ButtonWidthRoundsHalvesToEven) {
    struct Case {
        double windowWidth;
        double buttonWidth;
    };
    // Main areas 965.5 and 972.5 wide give (width - 10) / 7 = 136.5 and 137.5.
    for (const Case c : {Case{999.5, 136}, Case{1006.5, 138}}) {
        const MainWindowLayoutGeometry g =
            ComputeMainWindowLayout({QSizeF(c.windowWidth, 600), kOption, kButtonHeight});
        EXPECT_EQ(g.navButtons[0].width(), c.buttonWidth) << c.windowWidth;
        EXPECT_EQ(g.navButtons[6].left(), 5 + 6 * c.buttonWidth) << c.windowWidth;
    }
}

TEST(MainWindowLayoutTest, PanelIsCentredButNeverAboveItsMinimumTop) {
    // (900 − 300) / 2 = 300 and (400 − 100) / 2 = 150; in the second call (100 − 200) / 2 = −50 is
    // lifted to the minimum top 7.5.
    EXPECT_EQ(CentredPanel(QSizeF(900, 400), QSizeF(300, 100), 7.5), QRectF(300, 150, 300, 100));
    EXPECT_EQ(CentredPanel(QSizeF(900, 100), QSizeF(300, 200), 7.5), QRectF(300, 7.5, 300, 200));
}

TEST(MainWindowLayoutTest, StartupGeometryTakesItsHeightFromTheScreenWidth) {
    // Centred on 1024 × 768: (1024 − 799) / 2 = 112.5 gives 112, and (768 − 645) / 2 = 61.5 gives
    // 61.
    EXPECT_EQ(StartupWindowGeometry(QRect(0, 0, 1024, 768)), QRect(112, 61, 799, 645));
    // On a wide screen the window keeps its shape but shrinks to the screen's height.
    EXPECT_EQ(StartupWindowGeometry(QRect(0, 0, 1366, 768)), QRect(207, 0, 951, 768));
    EXPECT_EQ(StartupWindowGeometry(QRect(1920, 0, 1920, 1080)), QRect(2211, 0, 1337, 1080));
}

}  // namespace
}  // namespace quorvex
