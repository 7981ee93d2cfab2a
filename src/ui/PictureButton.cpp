/*
 * Shows one picture as a flat, unfocusable tool button with a pointing-hand cursor.
 */
#include "ui/PictureButton.h"

#include <QIcon>
#include <QResizeEvent>

#include <algorithm>

namespace quorvex {
namespace {

constexpr int kPictureMargin = 4;

}  // namespace

PictureButton::PictureButton(const QPixmap& picture, const QString& toolTip, QWidget* parent)
    : QToolButton(parent) {
    setIcon(QIcon(picture));
    setToolTip(toolTip);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    // The icon is the largest square inside the button less 4 on each side: 40 x 30 gives 22 x 22,
    // and under 8 gives 0.
    const int side =
        std::max(0, std::min(event->size().width(), event->size().height()) - 2 * kPictureMargin);
    setIconSize(QSize(side, side));
}

}  // namespace quorvex
