#include "ui/conditions/FaceButton.h"

#include <QApplication>
#include <QGridLayout>

namespace quorvex {
namespace {

// Dark faces take white digits so the caption stays readable on red, green and purple.
QColor CaptionColourOn(const QColor& face) {
    return face.lightnessF() < 0.45 ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace

FaceButton::FaceButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
    SetFace(std::nullopt);
}

void FaceButton::SetFace(std::optional<QColor> colour) {
    // The panels repaint every button after each click; a style sheet is parsed on every set.
    if (colour == face_ && !styleSheet().isEmpty()) return;
    face_ = colour;
    // A style sheet paints the colour on every desktop style; the plain face takes the
    // button colour of the palette around the button so it looks like any other button.
    // Not the button's own palette: the style sheet set before has put its colour there.
    const QPalette around =
        parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    const QColor background = face_.value_or(around.color(QPalette::Button));
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2;"
                                 " border: 1px solid #808080; border-radius: 2px; padding: 2px; }"
                                 " QPushButton:pressed { border: 2px inset #606060; }")
                      .arg(background.name(), CaptionColourOn(background).name()));
}

QString NumberCaption(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

std::array<FaceButton*, kHighestNumber> AddNumberButtons(QGridLayout& grid, int perRow,
                                                         const QString& namePrefix, QWidget* parent,
                                                         const std::function<void(int)>& onClick) {
    std::array<FaceButton*, kHighestNumber> buttons{};
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        auto* button = new FaceButton(NumberCaption(n), parent);
        button->setObjectName(namePrefix + QString::number(n));
        grid.addWidget(button, (n - 1) / perRow, (n - 1) % perRow);
        QObject::connect(button, &QPushButton::clicked, parent, [onClick, n] { onClick(n); });
        buttons[n - 1] = button;
    }
    return buttons;
}

}  // namespace quorvex
