#pragma once

#include <QWidget>

#include <array>

#include "filters/FilterSettings.h"

class QRadioButton;

namespace quorvex {

// The wheel face of the condition editor: the options "保七型" .. "保四型" (OptionSuoSuiLeiXing)
// above a thin line. The choice is the pipeline's; the page keeps it for the next run.
class WheelOptions final : public QWidget {
    Q_OBJECT
  public:
    WheelOptions(WheelOption initial, QWidget* parent);

    QRadioButton* Option(WheelOption option) const { return options_[static_cast<int>(option)]; }

  signals:
    void Chosen(WheelOption option);

  private:
    std::array<QRadioButton*, kWheelOptionCaptions.size()> options_{};
};

}  // namespace quorvex
