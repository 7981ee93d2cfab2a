/*
 * Checks ComputeChartPageLayout, which puts the chart over nearly the whole page and sets the
 * chart options in two rows on a strip along the chart's bottom edge. When there is spare width it
 * goes into equal gaps, and when there is too little the options are packed edge to edge.
 */
#include <gtest/gtest.h>

#include "ui/charts/ChartPageLayout.h"

namespace quorvex {
namespace {

// Every option is given the same width and a height of 12, except index 16, so that one wider and
// taller option shows up in the layout.
std::array<QSizeF, kChartOptionCount> OptionSizes(double width) {
    std::array<QSizeF, kChartOptionCount> sizes;
    sizes.fill(QSizeF(width, 12));
    sizes[16] = QSizeF(width + 20, 14);  // the longest caption, a little taller
    return sizes;
}

TEST(ChartPageLayoutTest, ChartFillsThePageAndTheOptionsShareOutTheSpareWidth) {
    const ChartPageGeometry g = ComputeChartPageLayout(QSizeF(1000, 400), OptionSizes(50));

    EXPECT_EQ(g.chart, QRectF(2.5, 6.65, 995, 380));
    // The strip is inset 5 from each page side, so it is 990 wide and 28 high, and its bottom is
    // 2.5 above the chart's bottom.
    EXPECT_EQ(g.strip, QRectF(5, 6.65 + 380 - 2.5 - 28, 990, 28));
    // Upper row: ten options of 50 with eleven equal gaps of (990 - 500) / 11.
    const double upperGap = 490.0 / 11;
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(g.options[i].left(), 5 + upperGap + i * (50 + upperGap), 1e-9) << i;
        EXPECT_EQ(g.options[i].top(), g.strip.top()) << i;
    }
    // Lower row: six of 50 and one of 70, eight gaps.
    const double lowerGap = (990.0 - 370) / 8;
    EXPECT_NEAR(g.options[10].left(), 5 + lowerGap, 1e-9);
    EXPECT_NEAR(g.options[16].right(), 5 + 990 - lowerGap, 1e-9);
    // Both the lower row's offset of 14 below the strip top and option 16's height are 14, while
    // the other options are 12 high.
    for (int i = 10; i < kChartOptionCount; ++i)
        EXPECT_EQ(g.options[i].top(), g.strip.top() + 14) << i;
}

TEST(ChartPageLayoutTest, OptionsThatDoNotFitArePackedFromTheLeft) {
    // Ten options of 40 need 400, more than the strip of a 300-wide page holds, so no gap is left
    // between them.
    const ChartPageGeometry g = ComputeChartPageLayout(QSizeF(300, 200), OptionSizes(40));
    EXPECT_EQ(g.options[0].left(), g.strip.left());
    for (int i = 1; i < 10; ++i) EXPECT_EQ(g.options[i].left(), g.options[i - 1].right()) << i;
    // Even when the row is packed, the lower row still restarts at the strip's left edge.
    EXPECT_EQ(g.options[10].left(), g.strip.left());
}

}  // namespace
}  // namespace quorvex
