/*
 * Builds the range face: the lower box, ≤, the name, ≤ and the upper box in a row centred by
 * stretches, the word-wrapped tip under them, and a row of four buttons. Only the replace and add
 * buttons are wired, each emitting ApplyClicked with its own mode. ShowCondition fills the name,
 * the tip and the suggested bounds from the catalogue entry, while ShowBounds only rewrites the
 * two boxes. A loaded setting's bounds must therefore be shown after ShowCondition, or they are
 * overwritten.
 */
#include "ui/conditions/RangeEditor.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "filters/ConditionCatalogue.h"
#include "ui/conditions/BoundBox.h"

namespace quorvex {
namespace {

// Room for the longest catalogue name, so the bound boxes stay put as the tabs change.
constexpr const char* kWidestName = "重号(传号)个数";
constexpr int kBoundDigits = 5;

}  // namespace

RangeEditor::RangeEditor(QWidget* parent)
    : QWidget(parent),
      lower_(new BoundBox(this)),
      name_(new QLabel(this)),
      upper_(new BoundBox(this)),
      tip_(new QLabel(this)),
      replace_(new QPushButton(QString::fromUtf8(RangeButtonCaption(RangeMode::Replace)), this)),
      add_(new QPushButton(QString::fromUtf8(RangeButtonCaption(RangeMode::Add)), this)),
      auto_(new QPushButton(QStringLiteral("自动设置"), this)),
      allAuto_(new QPushButton(QStringLiteral("全部自动"), this)) {
    lower_->setObjectName(QStringLiteral("TextLower"));
    upper_->setObjectName(QStringLiteral("TextUpper"));
    // Both boxes get the width of five zeros in their font plus 16 pixels: with 7-pixel digits, 35
    // + 16 = 51.
    const int boxWidth =
        QFontMetrics(lower_->font()).horizontalAdvance(QString(kBoundDigits, QLatin1Char('0'))) +
        16;
    lower_->setFixedWidth(boxWidth);
    upper_->setFixedWidth(boxWidth);
    name_->setAlignment(Qt::AlignCenter);
    name_->setMinimumWidth(
        QFontMetrics(name_->font()).horizontalAdvance(QString::fromUtf8(kWidestName)) + 8);
    tip_->setAlignment(Qt::AlignCenter);
    tip_->setWordWrap(true);
    // Disabled and never connected, so they emit nothing.
    auto_->setEnabled(false);
    allAuto_->setEnabled(false);

    auto* bounds = new QHBoxLayout;
    bounds->addStretch();
    bounds->addWidget(lower_);
    bounds->addWidget(new QLabel(QStringLiteral("≤"), this));
    bounds->addWidget(name_);
    bounds->addWidget(new QLabel(QStringLiteral("≤"), this));
    bounds->addWidget(upper_);
    bounds->addStretch();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {replace_, add_, auto_, allAuto_}) buttons->addWidget(button);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bounds);
    column->addWidget(tip_);
    column->addLayout(buttons);

    connect(replace_, &QPushButton::clicked, this,
            [this] { emit ApplyClicked(RangeMode::Replace); });
    connect(add_, &QPushButton::clicked, this, [this] { emit ApplyClicked(RangeMode::Add); });
    // Starts on the first catalogue entry so the face is never blank.
    ShowCondition(1);
}

void RangeEditor::ShowCondition(int n) {
    const ConditionEntry& entry = ConditionCatalogue::Entry(n);
    name_->setText(QString::fromUtf8(entry.name));
    tip_->setText(QString::fromUtf8(entry.tip));
    ShowBounds(entry.suggestedLower, entry.suggestedUpper);
}

void RangeEditor::ShowBounds(int lower, int upper) {
    lower_->setText(QString::number(lower));
    upper_->setText(QString::number(upper));
}

QPushButton* RangeEditor::ApplyButton(RangeMode mode) const {
    // Every mode other than Replace gets the add button.
    return mode == RangeMode::Replace ? replace_ : add_;
}

}  // namespace quorvex
