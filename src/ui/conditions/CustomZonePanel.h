#pragma once

#include <QGroupBox>

#include <array>

#include "filters/CustomZoneCounts.h"
#include "model/NumberZones.h"

class QPushButton;
class QRadioButton;

namespace quorvex {

class ClickLabel;
class FaceButton;

// The legend colours of custom zones I, II and III, also the faces of their members.
QColor CustomZoneColour(int zone);

// The frame "自定义区间设置": a button per number in rows of 9, 9, 9 and 8, the options
// "区间I/II/III" with their colour swatches, and "重设". A button's colour and its number's
// custom letter in NumberZones always change together; nothing is stored here.
class CustomZonePanel final : public QGroupBox {
    Q_OBJECT
  public:
    CustomZonePanel(NumberZones& zones, QWidget* parent);

    // Colours the members of the stored zones; the other buttons show the plain face.
    void PaintFromZones();

    FaceButton* ZoneButton(int number) const { return buttons_[number - 1]; }
    // zone 1..3
    QRadioButton* Option(int zone) const { return options_[zone - 1]; }
    ClickLabel* Swatch(int zone) const { return swatches_[zone - 1]; }
    QPushButton* ResetButton() const { return reset_; }

  signals:
    // After every click on a number and after "重设".
    void ZonesChanged();

  private:
    void ToggleNumber(int number);
    void Reset();
    int SelectedZone() const;

    NumberZones& zones_;
    std::array<FaceButton*, kHighestNumber> buttons_{};
    std::array<QRadioButton*, kCustomZoneCount> options_{};
    std::array<ClickLabel*, kCustomZoneCount> swatches_{};
    QPushButton* reset_;
};

}  // namespace quorvex
