/*
 * A QLabel that runs its own double-click handling, then emits doubleClicked for the left button
 * only.
 */
#include "ui/conditions/DoubleClickLabel.h"

#include <QMouseEvent>

namespace quorvex {

DoubleClickLabel::DoubleClickLabel(QWidget* parent) : QLabel(parent) {}

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace quorvex
