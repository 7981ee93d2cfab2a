/*
 * Checks that the conditions editor's preview line shows the same count the core computes for the
 * page as it stands. Line waits up to ten seconds for the background count to finish and then
 * reads the label. Expected builds the preview input from the window's pick, bankers, filters and
 * zones, passing 100 as the last argument. It runs ComputePreview directly with a cancel flag that
 * is never set, and formats the text the line should show.
 */
#include <QLabel>
#include <QTest>

#include <atomic>

#include "ConditionPageDriver.h"
#include "filters/LivePreview.h"
#include "ui/conditions/PreviewLine.h"

namespace quorvex::testing {
namespace {

class PreviewLineTest : public ConditionPageTest {
  protected:
    QString Line() {
        PreviewLine* line = page_->editor().Preview();
        EXPECT_TRUE(QTest::qWaitFor([line] { return !line->Counting(); }, 10'000));
        return line->text();
    }
    // The count the core makes of the page as it is.
    QString Expected() {
        frmMain& window = page_->window();
        const PreviewInput input =
            ReadPreviewInput(db(), window.Pick().PickedNumbers(), window.Pick().BankerNumbers(),
                             window.Filters(), window.Zones(), 100);
        const std::atomic<bool> cancel{false};
        const PreviewResult result = *ComputePreview(input, cancel);
        return QStringLiteral("预览：过滤后余 %1 注；最近%2期开奖有 %3 期通过全部勾选的条件")
            .arg(result.tickets)
            .arg(result.drawCount)
            .arg(result.drawsPassed);
    }
};

TEST_F(PreviewLineTest, LineFollowsThePickTheRangesTheTicksAndTheZones) {
    StartOnPage(kThreeDraws);
    EXPECT_EQ(Line(), "预览：过滤后余 0 注；最近2期开奖有 2 期通过全部勾选的条件");

    std::vector<int> unflagged;
    for (int n = 1; n <= 35; ++n)
        if (!page_->window().Pick().LowChance(n)) unflagged.push_back(n);
    // Spread over the numbers, so that many tickets lie in the delivered ranges.
    for (std::size_t i = 0; i < unflagged.size(); i += 2) page_->ClickNumber(unflagged[i]);
    const QString picked = Line();
    EXPECT_EQ(picked, Expected());
    EXPECT_NE(picked, "预览：过滤后余 0 注；最近2期开奖有 2 期通过全部勾选的条件");

    // Replacing the range with 120..150 must change the count.
    page_->Apply(RangeMode::Replace, "120", "150");
    const QString ranged = Line();
    EXPECT_EQ(ranged, Expected());
    EXPECT_NE(ranged, picked);

    page_->Choose(page_->list().CheckTiaoJian(1));
    // After choosing condition 1, the line reads as it did for the pick alone.
    EXPECT_EQ(Line(), picked);

    page_->ClickZone(unflagged[0]);
    page_->ClickZone(unflagged[1]);
    EXPECT_EQ(Line(), Expected());
    page_->ChooseTab(13);
    page_->Apply(RangeMode::Replace, "2", "2");
    const QString zoned = Line();
    EXPECT_EQ(zoned, Expected());
    EXPECT_NE(zoned, picked);
}

}  // namespace
}  // namespace quorvex::testing
