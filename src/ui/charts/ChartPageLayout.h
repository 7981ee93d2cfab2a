#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>

#include "analysis/ChartData.h"

namespace quorvex {

// Where the chart page's parts go inside the page, every length in points.
struct ChartPageGeometry {
    QRectF chart;
    // The two rows of chart options lie over the chart's bottom edge.
    std::array<QRectF, kChartOptionCount> options;
    QRectF strip;
};

// Options 0..9 form the upper row, 10..16 the lower one; each row shares its spare width out
// as equal gaps, or is packed from the left when the options do not fit.
ChartPageGeometry ComputeChartPageLayout(QSizeF page,
                                         const std::array<QSizeF, kChartOptionCount>& options);

}  // namespace quorvex
