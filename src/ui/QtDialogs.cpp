/*
 * Implements the Dialogs seam with QMessageBox and QInputDialog, each run modally by exec over the
 * active window. Run builds every message box: it maps the MessageIcon, falls back to the product
 * title, relabels the standard buttons in Chinese and returns the one clicked. ShowMessage,
 * AskYesNo and AskOkCancel differ only in the buttons they pass and how they read the result.
 */
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/Product.h"

namespace quorvex {
namespace {

// An empty title means the product's own title.
QString TitleOrProduct(const std::string& title) {
    return QString::fromStdString(title.empty() ? std::string(kProductTitle) : title);
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    // None, and any value outside the enum, gets no icon.
    return QMessageBox::NoIcon;
}

QString ButtonText(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes:
            return QStringLiteral("是");
        case QMessageBox::No:
            return QStringLiteral("否");
        case QMessageBox::Cancel:
            return QStringLiteral("取消");
        // Ok and any other button read 确定.
        default:
            return QStringLiteral("确定");
    }
}

QMessageBox::StandardButton Run(MessageIcon icon, const std::string& title, const std::string& text,
                                QMessageBox::StandardButtons buttons) {
    QMessageBox box(BoxIcon(icon), TitleOrProduct(title), QString::fromStdString(text), buttons,
                    QApplication::activeWindow());
    // The buttons exist only once the box is built, so each is relabelled afterwards by the
    // standard button it stands for.
    for (QAbstractButton* button : box.buttons())
        button->setText(ButtonText(box.standardButton(button)));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
    Run(icon, title, text, QMessageBox::Ok);
}

bool QtDialogs::AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) {
    return Run(icon, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::AskOkCancel(const std::string& text, MessageIcon icon, const std::string& title) {
    return Run(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<std::string> QtDialogs::PromptText(const std::string& text, const std::string& title,
                                                 const std::string& initial) {
    QInputDialog prompt(QApplication::activeWindow());
    prompt.setWindowTitle(TitleOrProduct(title));
    prompt.setLabelText(QString::fromStdString(text));
    prompt.setTextValue(QString::fromStdString(initial));
    prompt.setOkButtonText(ButtonText(QMessageBox::Ok));
    prompt.setCancelButtonText(ButtonText(QMessageBox::Cancel));
    // Closing or cancelling the prompt gives nullopt; an accepted empty text gives an empty
    // string.
    if (prompt.exec() != QDialog::Accepted) return std::nullopt;
    return prompt.textValue().toStdString();
}

}  // namespace quorvex
