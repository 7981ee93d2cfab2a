#pragma once

#include <QStringList>

#include <vector>

#include "ui/history/GridColumnStyle.h"

namespace quorvex {

// The history grid's two looks, for the columns a query returned (looked up by position
// and by name; a column that is not there is simply not styled).
std::vector<GridColumnStyle> RecordModeStyles(const QStringList& columns);
std::vector<GridColumnStyle> ChartModeStyles(const QStringList& columns);

namespace grid_colours {
inline const QColor kLightYellow{255, 255, 192};
inline const QColor kLightRed{255, 192, 192};
inline const QColor kLightGreen{192, 255, 192};
inline const QColor kLightOrange{255, 224, 192};
inline const QColor kLightBlue{192, 192, 255};
inline const QColor kRed{255, 0, 0};
inline const QColor kBlue{0, 0, 255};
}  // namespace grid_colours

}  // namespace quorvex
