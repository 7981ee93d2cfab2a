#pragma once

#include <QColor>

#include "ui/ClickLabel.h"

namespace quorvex {

// A small filled square that explains a colour and reacts to a click.
ClickLabel* MakeColourSwatch(const QColor& colour, const QString& toolTip, QWidget* parent);

}  // namespace quorvex
