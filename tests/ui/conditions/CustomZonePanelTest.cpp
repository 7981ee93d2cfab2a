#include <QPushButton>

#include "ConditionPageDriver.h"

namespace quorvex::testing {
namespace {

// Faces of zones I, II and III, in that order, as the tests compare them.
const QColor kZoneIColour(255, 128, 128);
const QColor kZoneIIColour(128, 128, 255);
const QColor kZoneIIIColour(192, 0, 192);

class CustomZonePanelTest : public ConditionPageTest {
  protected:
    void SetUp() override {
        // Draw 2006001 holds 1 to 7 with special 8. Draw 2006002 holds 10, 11, 12, 20, 21, 30 and
        // 31 with special 9. The history counts below come from these.
        StartOnPage(
            {{2006001, {1, 2, 3, 4, 5, 6, 7}, 8}, {2006002, {10, 11, 12, 20, 21, 30, 31}, 9}});
    }
    const std::string& Letter(int number) {
        return page_->window().Zones()(number, NumberZones::kCustomZone);
    }
    bool LineOn(int n) {
        // All four must hold, so the widgets and the window's filters agree. LineOff wants all
        // four false, and a mixed state fails both.
        return page_->list().CheckTiaoJian(n)->isEnabled() &&
               page_->list().CheckTiaoJian(n)->isChecked() &&
               page_->list().Description(n)->isEnabled() && page_->window().Filters().Ticked(n);
    }
    bool LineOff(int n) {
        return !page_->list().CheckTiaoJian(n)->isEnabled() &&
               !page_->list().CheckTiaoJian(n)->isChecked() &&
               !page_->list().Description(n)->isEnabled() && !page_->window().Filters().Ticked(n);
    }
};

TEST_F(CustomZonePanelTest, FreshZonesArePlainWithTheCustomLinesOff) {
    EXPECT_EQ(page_->zones().title(), "自定义区间设置");
    // Option 1 is chosen at the start, so a first zone click puts the number in zone I.
    EXPECT_TRUE(page_->zones().Option(1)->isChecked());
    for (int n = 1; n <= 35; ++n) {
        EXPECT_TRUE(page_->zones().ZoneButton(n)->IsPlain()) << n;
        EXPECT_EQ(page_->zones().ZoneButton(n)->text(), NumberCaption(n));
    }
    // All zones start empty, so the three custom lines start disabled.
    for (int n = 13; n <= 15; ++n) EXPECT_TRUE(LineOff(n)) << n;
    for (int zone = 1; zone <= 3; ++zone)
        EXPECT_EQ(page_->zones().Swatch(zone)->toolTip(), "区间号码图例");
}

TEST_F(CustomZonePanelTest, ANumberJoinsTheChosenZoneAndLeavesItOnTheNextClick) {
    page_->Choose(page_->zones().Option(2));
    page_->ClickZone(5);
    EXPECT_EQ(page_->zones().ZoneButton(5)->Face(), kZoneIIColour);
    // The stored face and the painted pixel are both checked, because a change stored but not
    // repainted would pass the line above alone.
    EXPECT_EQ(PaintedFace(page_->zones().ZoneButton(5)), kZoneIIColour);
    EXPECT_EQ(Letter(5), "B");
    EXPECT_TRUE(LineOn(14));
    EXPECT_TRUE(LineOff(13));

    page_->Choose(page_->zones().Option(1));
    page_->ClickZone(5);
    EXPECT_TRUE(page_->zones().ZoneButton(5)->IsPlain());
    EXPECT_EQ(PaintedFace(page_->zones().ZoneButton(5)),
              PaintedFace(page_->zones().ZoneButton(6)));  // shown plain, as painted
    EXPECT_EQ(Letter(5), "N");
    // Zone II is empty again, so its line goes back off.
    EXPECT_TRUE(LineOff(14));
    EXPECT_TRUE(LineOff(13));
}

TEST_F(CustomZonePanelTest, AnyPanelClickTicksAgainTheLineOfAZoneWithMembers) {
    page_->ClickZone(1);
    page_->Click(page_->list().CheckTiaoJian(13));
    EXPECT_FALSE(page_->window().Filters().Ticked(13));
    page_->ClickZone(2);
    EXPECT_TRUE(LineOn(13));
}

TEST_F(CustomZonePanelTest, SwatchesChooseTheirOptionAndResetEmptiesEveryZone) {
    page_->Click(page_->zones().Swatch(3));
    EXPECT_TRUE(page_->zones().Option(3)->isChecked());
    page_->ClickZone(30);
    EXPECT_EQ(page_->zones().ZoneButton(30)->Face(), kZoneIIIColour);
    page_->Click(page_->zones().Swatch(1));
    page_->ClickZone(1);
    EXPECT_EQ(page_->zones().ZoneButton(1)->Face(), kZoneIColour);
    EXPECT_TRUE(LineOn(13));
    EXPECT_TRUE(LineOn(15));

    // Reset empties all three zones at once, so every letter returns to N and all three lines go
    // off.
    page_->Click(page_->zones().ResetButton());
    for (int n = 1; n <= 35; ++n) {
        EXPECT_TRUE(page_->zones().ZoneButton(n)->IsPlain()) << n;
        EXPECT_EQ(Letter(n), "N") << n;
    }
    for (int n = 13; n <= 15; ++n) EXPECT_TRUE(LineOff(n)) << n;
}

TEST_F(CustomZonePanelTest, HistoryColumnsFollowTheZonesWhenTheHistoryPageOpens) {
    // With option 1 still chosen, numbers 1 to 8 go to zone I; 20 and 21 then go to zone II.
    for (int n = 1; n <= 8; ++n) page_->ClickZone(n);
    page_->Choose(page_->zones().Option(2));
    page_->ClickZone(20);
    page_->ClickZone(21);
    page_->OpenPage(kHistoryPage);
    QApplication::processEvents();  // the grid re-reads once control is back in the loop

    HistoryPageDriver history(&page_->window());
    ASSERT_EQ(history.Rows(), 2);
    // Row 0 is draw 2006001: basics 1 to 7 plus special 8 give 8. Row 1's zone II count of 2 comes
    // from 20 and 21.
    EXPECT_EQ(history.Text(0, "自定义区间I"), "8");  // the special number counts here
    EXPECT_EQ(history.Text(0, "自定义区间II"), "0");
    EXPECT_EQ(history.Text(1, "自定义区间I"), "0");
    EXPECT_EQ(history.Text(1, "自定义区间II"), "2");
    EXPECT_EQ(history.Text(1, "自定义区间III"), "0");

    // Number 8 is expected to read A and 20 to read B, in that order.
    SQLite::Statement stored(db(), "SELECT 所属自定义区间 FROM 号码特性 WHERE 号码 IN (8, 20)");
    ASSERT_TRUE(stored.executeStep());
    EXPECT_EQ(stored.getColumn(0).getString(), "A");
    ASSERT_TRUE(stored.executeStep());
    EXPECT_EQ(stored.getColumn(0).getString(), "B");
}

TEST_F(CustomZonePanelTest, ClosingTheWindowSavesTheZonesAndRecountsTheHistory) {
    page_->Choose(page_->zones().Option(3));
    page_->ClickZone(10);
    page_->ClickZone(11);
    // Restart closes the window, which stores the zones, and starts a new one on the same folder.
    Restart();
    EXPECT_EQ(page_->zones().ZoneButton(10)->Face(), kZoneIIIColour);
    EXPECT_EQ(page_->zones().ZoneButton(11)->Face(), kZoneIIIColour);
    EXPECT_TRUE(page_->zones().ZoneButton(12)->IsPlain());
    EXPECT_TRUE(LineOn(15));
    SQLite::Statement counted(db(), "SELECT 自定义区间III FROM 历史记录 WHERE 总期数=2006002");
    ASSERT_TRUE(counted.executeStep());
    // Draw 2006002 holds 10 and 11, the two members of zone III, so the recount gives 2.
    EXPECT_EQ(counted.getColumn(0).getInt(), 2);
}

}  // namespace
}  // namespace quorvex::testing
