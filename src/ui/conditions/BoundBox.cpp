#include "ui/conditions/BoundBox.h"

#include <QKeyEvent>
#include <QTimer>

#include "model/LeadingNumber.h"

namespace quorvex {

BoundBox::BoundBox(QWidget* parent) : QLineEdit(parent) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setAlignment(Qt::AlignCenter);
    QPalette red = palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    setPalette(red);
    // Text committed by an input method never passes the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void BoundBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Deferred: a mouse click that gives the focus would otherwise clear the selection.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void BoundBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    const QString text = event->text();
    const bool isCharacter = !text.isEmpty();
    const bool isDigit = text.size() == 1 && IsDecimalDigit(text[0].toLatin1());
    if (event->key() != Qt::Key_Backspace && isCharacter && !isDigit) return;
    QLineEdit::keyPressEvent(event);
}

}  // namespace quorvex
