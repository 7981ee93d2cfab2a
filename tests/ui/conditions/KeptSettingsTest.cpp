/*
 * Checks what the condition page keeps. The number pick, the condition ticks and the wheel option
 * come back after a restart on the same folder. The scheme bar saves the current conditions under
 * a typed name, loads them back over later changes, asks before saving over or deleting, and
 * reports each step in a message. Answers to the questions come from the fake dialogs' answers
 * list, set before the click that asks, and the texts they show are compared in order.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ConditionPageDriver.h"
#include "ui/conditions/SchemeBar.h"
#include "ui/conditions/WheelOptions.h"

namespace quorvex::testing {
namespace {

class KeptSettingsTest : public ConditionPageTest {
  protected:
    SchemeBar& schemes() const { return *page_->editor().Schemes(); }
    // Typed over whatever the box holds (QTest types ASCII keys only).
    void Name(const char* name) {
        QLineEdit* edit = schemes().NameBox()->lineEdit();
        // Selecting all and then inserting replaces the whole text in one step, as typing over a
        // selection would.
        edit->selectAll();
        edit->insert(QString::fromUtf8(name));
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < schemes().NameBox()->count(); ++i)
            names << schemes().NameBox()->itemText(i);
        return names;
    }
    // Reads only the tick box; the window's filter is checked on its own where the test needs it.
    bool Ticked(int n) const { return page_->list().CheckTiaoJian(n)->isChecked(); }
    bool Wheel(WheelOption option) const {
        return page_->editor().Wheel()->Option(option)->isChecked();
    }
};

TEST_F(KeptSettingsTest, PickTicksAndWheelComeBackAtTheNextStart) {
    StartOnPage(kThreeDraws);
    page_->ClickZone(4);  // zone I gets a member, so its line can be ticked
    std::vector<int> unflagged;
    // Only unflagged numbers are picked, so no low-chance warning interrupts the clicks.
    for (int n = 1; n <= 35; ++n)
        if (!page_->window().Pick().LowChance(n)) unflagged.push_back(n);
    for (int i = 0; i < 8; ++i) page_->ClickNumber(unflagged[i]);
    page_->Click(page_->pick().LabelNumberCOLOR(1));
    // The swatch turns on banker mode, so the ninth number becomes a banker, not a pick.
    page_->ClickNumber(unflagged[8]);
    page_->Choose(page_->list().CheckTiaoJian(2));
    // Both lines start ticked, and Choose unticks them; the asserts below confirm the filters
    // agree.
    page_->Choose(page_->list().CheckTiaoJian(13));
    page_->ChooseTab(kWheelTab);
    page_->Choose(page_->editor().Wheel()->Option(WheelOption::Bao4));
    ASSERT_FALSE(page_->window().Filters().Ticked(2));
    ASSERT_FALSE(page_->window().Filters().Ticked(13));

    Restart();
    EXPECT_EQ(page_->pick().LabelHaomaGesu()->text(), "8");
    EXPECT_EQ(page_->pick().LabelDanManGesu()->text(), "1");
    // With 8 picked and 1 banker, each seven-number ticket takes 6 of the 8 picks: C(8,6) = 28.
    EXPECT_EQ(page_->pick().LabelCountZhuSu()->text(), "0000028注");
    EXPECT_EQ(page_->window().Pick().BankerNumbers(), std::vector<int>{unflagged[8]});
    EXPECT_FALSE(Ticked(2));
    EXPECT_TRUE(Ticked(3));
    EXPECT_FALSE(Ticked(13));
    EXPECT_FALSE(page_->window().Filters().Ticked(13));
    EXPECT_FALSE(Ticked(14));  // an empty zone's line stays unticked
    EXPECT_TRUE(Wheel(WheelOption::Bao4));
    EXPECT_EQ(page_->window().Filters().wheel, WheelOption::Bao4);
}

TEST_F(KeptSettingsTest, NamedSetIsSavedChangedLoadedBackAndDeleted) {
    StartOnPage(kThreeDraws);
    EXPECT_EQ(schemes().SaveButton()->text(), "保存");
    EXPECT_EQ(schemes().LoadButton()->text(), "载入");
    EXPECT_EQ(schemes().DeleteButton()->text(), "删除");
    // No name has been typed yet, so saving is refused with a message.
    page_->Click(schemes().SaveButton());
    EXPECT_EQ(Shown(), std::vector<std::string>{"请先输入方案名称！"});

    page_->Apply(RangeMode::Replace, "100", "180");
    page_->ClickZone(4);
    page_->Choose(page_->list().CheckTiaoJian(5));
    page_->ChooseTab(kWheelTab);
    page_->Choose(page_->editor().Wheel()->Option(WheelOption::Bao5));
    dialogs().shown.clear();
    Name("稳健");
    page_->Click(schemes().SaveButton());
    EXPECT_EQ(Shown(), std::vector<std::string>{"方案“稳健”保存完成！"});
    EXPECT_EQ(Names(), QStringList{"稳健"});

    // Everything changed: the range, a zone member, a tick, the wheel.
    page_->ChooseTab(1);
    page_->Apply(RangeMode::Replace, "28", "224");
    page_->ClickZone(4);
    page_->Choose(page_->list().CheckTiaoJian(5));
    page_->ChooseTab(kWheelTab);
    page_->Choose(page_->editor().Wheel()->Option(WheelOption::Bao7));
    EXPECT_EQ(page_->Line(1), "28≤值≤224");
    EXPECT_TRUE(page_->zones().ZoneButton(4)->IsPlain());

    dialogs().shown.clear();
    Name("稳健");
    // The load undoes each of the four changes made since the save.
    page_->Click(schemes().LoadButton());
    EXPECT_EQ(Shown(), std::vector<std::string>{"方案“稳健”载入完成！"});
    EXPECT_EQ(page_->Line(1), "100≤值≤180");
    EXPECT_FALSE(page_->zones().ZoneButton(4)->IsPlain());
    EXPECT_TRUE(Ticked(13));
    EXPECT_FALSE(Ticked(5));
    EXPECT_TRUE(Wheel(WheelOption::Bao5));

    // Saving over it asks first; deleting asks and empties the list.
    dialogs().shown.clear();
    // The first answer declines saving over the scheme. The second confirms the delete, so three
    // messages appear in that order.
    dialogs().answers = {false, true};
    page_->Click(schemes().SaveButton());
    page_->Click(schemes().DeleteButton());
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"方案“稳健”已存在,要用现在的条件替换它吗？",
                                        "确认要删除方案“稳健”吗？", "方案“稳健”已删除！"}));
    EXPECT_TRUE(Names().isEmpty());
    dialogs().shown.clear();
    Name("稳健");
    page_->Click(schemes().LoadButton());
    // Once deleted, the name is no longer known to the load.
    EXPECT_EQ(Shown(), std::vector<std::string>{"没有名为“稳健”的方案！"});
}

// The boxes show the bounds of the loaded setting of the chosen condition, not what was
// typed before the load.
TEST_F(KeptSettingsTest, LoadingANamedSetShowsItsBoundsInTheBoxes) {
    StartOnPage(kThreeDraws);
    page_->ChooseTab(3);
    page_->Apply(RangeMode::Replace, "2", "5");
    // The added single value 7 follows the replaced range, giving the two-part line checked below.
    page_->Apply(RangeMode::Add, "7", "7");
    Name("稳健");
    page_->Click(schemes().SaveButton());
    // The line is changed after the save so the load has something to undo.
    page_->Apply(RangeMode::Replace, "0", "6");
    ASSERT_EQ(page_->Line(3), "0≤值≤6");

    dialogs().shown.clear();
    page_->Click(schemes().LoadButton());

    EXPECT_EQ(Shown(), std::vector<std::string>{"方案“稳健”载入完成！"});
    EXPECT_EQ(page_->Line(3), "2≤值≤5 或 7");
    EXPECT_EQ(page_->range().LowerBox()->text(), "2");
    // The lower box shows 2, the first bound, and the upper box shows 7, the last, from the two
    // parts 2 to 5 and 7.
    EXPECT_EQ(page_->range().UpperBox()->text(), "7");
    EXPECT_EQ(page_->range().NameLabel()->text(), "奇数个数");
}

}  // namespace
}  // namespace quorvex::testing
