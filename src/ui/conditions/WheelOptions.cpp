/*
 * Builds one radio button per caption in kWheelOptionCaptions, spaced by stretches above a sunken
 * line. All the buttons sit in one exclusive group whose ids are the array indexes, and Chosen
 * reports the newly checked option as a WheelOption.
 */
#include "ui/conditions/WheelOptions.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorvex {

WheelOptions::WheelOptions(WheelOption initial, QWidget* parent) : QWidget(parent) {
    auto* group = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        options_[i] = new QRadioButton(QString::fromUtf8(kWheelOptionCaptions[i]), this);
        options_[i]->setObjectName(QStringLiteral("OptionSuoSuiLeiXing%1").arg(i));
        group->addButton(options_[i], static_cast<int>(i));
        row->addWidget(options_[i]);
        row->addStretch();
    }
    // Checked before the group is connected, so the initial option emits no Chosen.
    Option(initial)->setChecked(true);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    column->addLayout(row);
    column->addWidget(line);
    column->addStretch();
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A switch toggles two buttons; only the checked one emits.
        if (checked) emit Chosen(static_cast<WheelOption>(id));
    });
}

}  // namespace quorvex
