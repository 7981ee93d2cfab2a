#include "ui/history/DrawEntryRow.h"

#include "ui/AppFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QTimer>

namespace quorvex {

namespace {

// An issue has seven digits. The box takes no more: an eighth digit typed by mistake made
// a far-off issue the latest one, past every real draw.
constexpr int kIssueLength = 7;
constexpr int kNumberLength = 2;

bool IsDigitKey(const QString& text) {
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

}  // namespace

DrawEntryRow::DrawEntryRow(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    QFont font(kSongTi);
    font.setPointSizeF(10.5);
    font.setBold(true);
    const int digitWidth = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));

    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("TextHistory%1").arg(i));
        box->setFont(font);
        box->setAlignment(Qt::AlignCenter);
        const int length = i == 0 ? kIssueLength : kNumberLength;
        box->setMaxLength(length);
        box->setFixedWidth(digitWidth * (length + 2) + 8);
        box->installEventFilter(this);
        // Text committed by an input method never passes the key filter.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        layout->addWidget(box);
        boxes_[i] = box;
    }
    QPalette special = boxes_[8]->palette();
    special.setColor(QPalette::Text, Qt::red);
    boxes_[8]->setPalette(special);
}

std::array<std::string, DrawEntryRow::kBoxes> DrawEntryRow::Texts() const {
    std::array<std::string, kBoxes> texts;
    for (int i = 0; i < kBoxes; ++i) texts[i] = boxes_[i]->text().toStdString();
    return texts;
}

void DrawEntryRow::SetIssue(std::optional<std::int32_t> issue) {
    boxes_[0]->setText(issue ? QString::number(*issue) : QString());
}

bool DrawEntryRow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) return QWidget::eventFilter(watched, event);

    if (event->type() == QEvent::FocusIn) {
        // Deferred: a mouse click that gives the focus would otherwise clear the selection.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    // Delete carries the character 0x7F, which the digit check below would drop.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
        key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    const QString text = key->text();
    if (text.isEmpty()) return false;  // cursor movement and other keys without a character
    return !IsDigitKey(text);          // any other character, control characters included
}

}  // namespace quorvex
