#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <array>

namespace quorvex {

inline constexpr int kPageCount = 7;

// What the proportional layout of the main window needs to know, every length in points.
struct MainWindowLayoutInput {
    QSizeF window;      // the window's outer size
    QSizeF pageOption;  // the largest page option caption
    double navButtonHeight = 0;
};

// Where the main window's parts go, in points. The outer frame and the main area are placed
// in the window; everything else in the main area, which holds the pages and the strip.
struct MainWindowLayoutGeometry {
    QRectF outerFrame;
    QRectF mainArea;
    std::array<QRectF, kPageCount> navButtons;
    std::array<QRectF, kPageCount> pageOptions;
    QRectF separator;
    QRectF page;  // every page has the same place
};

MainWindowLayoutGeometry ComputeMainWindowLayout(const MainWindowLayoutInput& input);

// The main window's place before it is first shown, in the screen's logical pixels: its
// height follows the screen's width, so the window has the same shape on every screen, and
// it is never taller than the screen.
QRect StartupWindowGeometry(const QRect& screen);

// A panel centred in its page, its top never above minTop.
QRectF CentredPanel(QSizeF page, QSizeF panel, double minTop);

}  // namespace quorvex
