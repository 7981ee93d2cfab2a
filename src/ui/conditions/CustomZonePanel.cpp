/*
 * Shows and edits the custom-zone letter of each number kept in the shared NumberZones. The number
 * buttons route clicks to ToggleNumber, which sets a button's colour and its letter together.
 * Reset clears both for every number, and PaintFromZones redraws every button from the stored
 * letters. The radio options choose which zone a click assigns, and each swatch clicks its own
 * option. Every change emits ZonesChanged.
 */
#include "ui/conditions/CustomZonePanel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/conditions/ColourSwatch.h"
#include "ui/conditions/FaceButton.h"

namespace quorvex {
namespace {

constexpr int kButtonsPerRow = 9;
// Option captions, indexed by zone - 1.
constexpr std::array<const char*, kCustomZoneCount> kOptionCaptions{"区间I", "区间II", "区间III"};

}  // namespace

// zone must be 1..3; it is turned into the index zone - 1 without a check.
QColor CustomZoneColour(int zone) {
    static const std::array<QColor, kCustomZoneCount> colours{
        QColor(255, 128, 128), QColor(128, 128, 255), QColor(192, 0, 192)};
    return colours[zone - 1];
}

CustomZonePanel::CustomZonePanel(NumberZones& zones, QWidget* parent)
    : QGroupBox(QStringLiteral("自定义区间设置"), parent),
      zones_(zones),
      reset_(new QPushButton(QStringLiteral("重设"), this)) {
    setObjectName(QStringLiteral("FrameCustomZones"));
    auto* numbers = new QGridLayout;
    numbers->setSpacing(2);
    buttons_ = AddNumberButtons(*numbers, kButtonsPerRow, QStringLiteral("ZoneButton"), this,
                                [this](int n) { ToggleNumber(n); });

    auto* choices = new QButtonGroup(this);
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(4);
    // The option ids in the button group are the zone numbers 1..3, which SelectedZone reads back
    // through Option.
    for (int zone = 1; zone <= kCustomZoneCount; ++zone) {
        auto* option = new QRadioButton(QString::fromUtf8(kOptionCaptions[zone - 1]), this);
        option->setObjectName(QStringLiteral("OptionCustomZone%1").arg(zone));
        choices->addButton(option, zone);
        ClickLabel* swatch =
            MakeColourSwatch(CustomZoneColour(zone), QStringLiteral("区间号码图例"), this);
        connect(swatch, &ClickLabel::clicked, option, &QRadioButton::click);
        legend->addWidget(option, zone - 1, 0);
        legend->addWidget(swatch, zone - 1, 1);
        options_[zone - 1] = option;
        swatches_[zone - 1] = swatch;
    }
    options_[0]->setChecked(true);
    // "重设" spans both legend columns on the row under the three options.
    legend->addWidget(reset_, kCustomZoneCount, 0, 1, 2);
    connect(reset_, &QPushButton::clicked, this, &CustomZonePanel::Reset);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->addLayout(numbers);
    row->addSpacing(8);
    row->addLayout(legend);
}

void CustomZonePanel::PaintFromZones() {
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        std::optional<QColor> face;
        // A letter that matches none of the three zones, such as kNoCustomZone, leaves face as
        // nullopt, which is the plain face.
        for (int zone = 1; zone <= kCustomZoneCount; ++zone) {
            if (zones_(n, NumberZones::kCustomZone) == kCustomZoneLetters[zone - 1])
                face = CustomZoneColour(zone);
        }
        ZoneButton(n)->SetFace(face);
    }
}

// Returns the zone of the checked option, and 1 if none is checked.
int CustomZonePanel::SelectedZone() const {
    for (int zone = 1; zone <= kCustomZoneCount; ++zone) {
        if (Option(zone)->isChecked()) return zone;
    }
    return 1;
}

void CustomZonePanel::ToggleNumber(int number) {
    FaceButton* button = ZoneButton(number);
    // A member leaves its zone, whichever it is; a second click puts it into another one.
    if (button->IsPlain()) {
        // For example, with option II checked, a click on plain 07 gives it zone II's colour and
        // letter.
        const int zone = SelectedZone();
        button->SetFace(CustomZoneColour(zone));
        zones_(number, NumberZones::kCustomZone) = kCustomZoneLetters[zone - 1];
    } else {
        button->SetFace(std::nullopt);
        zones_(number, NumberZones::kCustomZone) = kNoCustomZone;
    }
    // Emitted on both branches, so listeners hear of joins and leaves alike.
    emit ZonesChanged();
}

void CustomZonePanel::Reset() {
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        ZoneButton(n)->SetFace(std::nullopt);
        zones_(n, NumberZones::kCustomZone) = kNoCustomZone;
    }
    emit ZonesChanged();
}

}  // namespace quorvex
