#include "ui/MainWindowLayout.h"

#include <algorithm>
#include <cmath>

#include "model/LeadingNumber.h"

namespace quorvex {
namespace {

// The decorative frame sits this far in from the window's top-left corner; its size is
// derived from this offset so the main area keeps an even margin inside it.
constexpr double kOuterFrameOffset = 1.5;
constexpr double kMainAreaLeft = 9;
constexpr double kMainAreaTop = 17.5;
constexpr double kSeparatorThickness = 1.5;

}  // namespace

MainWindowLayoutGeometry ComputeMainWindowLayout(const MainWindowLayoutInput& input) {
    const double windowWidth = input.window.width();
    const double windowHeight = input.window.height();
    MainWindowLayoutGeometry g;

    g.outerFrame = QRectF(kOuterFrameOffset, kOuterFrameOffset,
                          windowWidth - 13 * kOuterFrameOffset, windowHeight - 48);
    g.mainArea = QRectF(kMainAreaLeft, kMainAreaTop, std::abs(windowWidth - kMainAreaLeft - 25),
                        std::abs(windowHeight - kMainAreaTop - 54));

    const double mainWidth = g.mainArea.width();
    const double buttonWidth = static_cast<double>(RoundHalfEven((mainWidth - 10) / kPageCount));
    const double buttonTop = g.mainArea.height() - 5 - input.navButtonHeight;
    const double optionTop = buttonTop - 2.5 - input.pageOption.height();
    for (int i = 0; i < kPageCount; ++i) {
        const double buttonLeft = 5 + i * buttonWidth;
        g.navButtons[i] = QRectF(buttonLeft, buttonTop, buttonWidth, input.navButtonHeight);
        g.pageOptions[i] =
            QRectF(QPointF(buttonLeft + (buttonWidth - input.pageOption.width()) / 2, optionTop),
                   input.pageOption);
    }

    g.separator = QRectF(2.5, optionTop - 10, mainWidth - 5, kSeparatorThickness);
    g.page = QRectF(0.01 * mainWidth, 5, 0.98 * mainWidth, g.separator.top() - 10);
    return g;
}

QRect StartupWindowGeometry(const QRect& screen) {
    // On a screen wider than 0.63 : 1 the shape alone would make the window taller than the
    // screen, its caption above the top edge once it is restored; it shrinks to fit instead.
    const double fit = std::min(1.0, screen.height() / (0.63 * screen.width()));
    const int width = qRound(0.78 * screen.width() * fit);
    const int height = qRound(0.63 * screen.width() * fit);
    return QRect(screen.left() + (screen.width() - width) / 2,
                 screen.top() + (screen.height() - height) / 2, width, height);
}

QRectF CentredPanel(QSizeF page, QSizeF panel, double minTop) {
    const double top = std::max(minTop, (page.height() - panel.height()) / 2);
    return QRectF(QPointF((page.width() - panel.width()) / 2, top), panel);
}

}  // namespace quorvex
