#include "ui/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/Product.h"

namespace quorvex {
namespace {

QString TitleOrProduct(const std::string& title) {
    return QString::fromStdString(title.empty() ? std::string(kProductTitle) : title);
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton Ask(const std::string& text, const std::string& title,
                                QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, TitleOrProduct(title), QString::fromStdString(text),
                    buttons, QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
    QMessageBox box(BoxIcon(icon), TitleOrProduct(title), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtDialogs::AskYesNo(const std::string& text, const std::string& title) {
    return Ask(text, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::AskOkCancel(const std::string& text, const std::string& title) {
    return Ask(text, title, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<std::string> QtDialogs::PromptText(const std::string& text, const std::string& title,
                                                 const std::string& initial) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(
        QApplication::activeWindow(), TitleOrProduct(title), QString::fromStdString(text),
        QLineEdit::Normal, QString::fromStdString(initial), &accepted);
    if (!accepted) return std::nullopt;
    return answer.toStdString();
}

}  // namespace quorvex
