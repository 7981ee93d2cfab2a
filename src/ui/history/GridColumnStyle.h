#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace quorvex {

// How one grid column looks. Widths are in points; an unset width keeps the grid's default.
struct GridColumnStyle {
    std::optional<double> widthPoints;
    QString widestText;  // the column is never made too narrow to show this in full
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    bool bold = false;
    bool centred = false;
    bool hidden = false;
};

}  // namespace quorvex
