#include <gtest/gtest.h>

#include <string>

#include "ui/conditions/ConditionPageLayout.h"

namespace quorvex {
namespace {

const QSizeF kPick(300, 250);
const QSizeF kZones(280, 150);
const QSizeF kConditions(350, 420);
constexpr double kBar = 12;

ConditionPageGeometry Layout(QSizeF page) {
    return LayoutConditionPage({page, kPick, kZones, kConditions, kBar});
}

TEST(ConditionPageLayoutTest, ColumnsAreCentredAsAGroupWithTheZonesUnderThePick) {
    const ConditionPageGeometry g = Layout({1000, 600});
    EXPECT_DOUBLE_EQ(g.pickFrame.left(), 1000 - g.conditionsFrame.right());
    EXPECT_DOUBLE_EQ(g.zoneFrame.left(), g.pickFrame.left());
    EXPECT_DOUBLE_EQ(g.zoneFrame.top(), g.pickFrame.bottom() + kZoneFrameGap);
    EXPECT_DOUBLE_EQ(g.conditionsFrame.top(), (600 - 420 - 3) / 2.0);
    EXPECT_DOUBLE_EQ(g.pickFrame.top(), g.conditionsFrame.top());
    EXPECT_LT(g.pickFrame.right(), g.conditionsFrame.left());
    EXPECT_FALSE(g.scrollBarShown);
}

TEST(ConditionPageLayoutTest, NarrowPageStartsTheGroupAtItsLeftEdge) {
    EXPECT_DOUBLE_EQ(Layout({500, 600}).pickFrame.left(), 0);
}

struct ShortPage {
    double height;
    double lowestBottom;  // of the taller column, with the top margin
};

class ShortPageTest : public ::testing::TestWithParam<ShortPage> {};

TEST_P(ShortPageTest, ScrollBarShowsAtTheRightEdgeAndReachesTheBottomOfTheTallerColumn) {
    const ShortPage c = GetParam();
    const ConditionPageGeometry g = Layout({1000, c.height});
    EXPECT_TRUE(g.scrollBarShown);
    EXPECT_DOUBLE_EQ(g.scrollBar.height(), c.height - 8);
    EXPECT_DOUBLE_EQ(g.scrollBar.right(), 1000);
    EXPECT_DOUBLE_EQ(g.scrollBar.width(), kBar);
    // Neither further, which would scroll the columns out of sight, nor shorter.
    EXPECT_DOUBLE_EQ(g.scrollRange, c.lowestBottom - c.height);
    // The group is centred in the room left of the bar.
    EXPECT_LT(g.conditionsFrame.right(), g.scrollBar.left());
    EXPECT_NEAR(g.pickFrame.left(), g.scrollBar.left() - g.conditionsFrame.right(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ShortPageTest,
    ::testing::Values(
        // The conditions frame is the taller column and does not fit: it starts at the top.
        ShortPage{400, 3 + 420 + 3},
        // Far too short: the range follows the overflow, not just the pick frame's height.
        ShortPage{100, 3 + 420 + 3}),
    [](const ::testing::TestParamInfo<ShortPage>& page) {
        return "PageHeight" + std::to_string(static_cast<int>(page.param.height));
    });

TEST(ConditionPageLayoutTest, ATallerLeftColumnAlsoBringsTheScrollBar) {
    const QSizeF tallPick(300, 300);
    const ConditionPageGeometry g =
        LayoutConditionPage({QSizeF(1000, 440), tallPick, kZones, kConditions, kBar});
    EXPECT_LT(g.conditionsFrame.bottom(), 440);
    EXPECT_GT(g.zoneFrame.bottom(), 440);
    EXPECT_TRUE(g.scrollBarShown);
    EXPECT_GE(g.scrollRange, g.zoneFrame.bottom() - 440);
}

}  // namespace
}  // namespace quorvex
