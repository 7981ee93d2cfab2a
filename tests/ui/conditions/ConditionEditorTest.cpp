/*
 * Drives the condition page's editor and its list of condition lines through clicks and typing on
 * a freshly started window. Each test reads back the line texts, the suggestion boxes, the
 * colours, the dialogs shown and the stored parameter rows. ConditionEditorTest opens the page in
 * SetUp. The restart test starts the window itself, makes its changes, restarts it and checks that
 * each change was kept.
 */
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "ConditionPageDriver.h"
#include "ui/conditions/WheelOptions.h"

namespace quorvex::testing {
namespace {

// The expected refusal texts are built by putting this suffix after the mode's prefix.
const std::string kRefused = "失败！请检查所设置的条件是否有冲突或在范围内！";

class ConditionEditorTest : public ConditionPageTest {
  protected:
    // Each test starts on the condition page of a fresh database with no options set.
    void SetUp() override { StartOnPage({}); }
};

TEST_F(ConditionEditorTest, PageOpensOnTheSumWithEveryLineDescribed) {
    EXPECT_EQ(page_->editor().Tabs()->Selected(), 1);
    EXPECT_EQ(page_->range().NameLabel()->text(), "和值范围");
    EXPECT_EQ(page_->range().TipLabel()->text(), "设置'和值'范围[28-224]");
    EXPECT_EQ(page_->range().LowerBox()->text(), "100");
    EXPECT_EQ(page_->range().UpperBox()->text(), "180");
    // A fresh database allows every value of every condition.
    EXPECT_EQ(page_->Line(1), "28≤值≤224");
    EXPECT_EQ(page_->list().Description(1)->toolTip(), "28≤值≤224");
    EXPECT_EQ(page_->Line(7), "0≤值≤70");
    // Both auto buttons start disabled on a fresh page.
    EXPECT_FALSE(page_->range().AutoButton()->isEnabled());
    EXPECT_FALSE(page_->range().AllAutoButton()->isEnabled());
    EXPECT_EQ(page_->range().LowerBox()->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(page_->range().LowerBox()->font().bold());
}

TEST_F(ConditionEditorTest, ChoosingATabShowsItsSuggestionsNotItsSetting) {
    page_->ChooseTab(2);
    // A range of 20 to 30 is applied on tab 2, but tab 2's suggestion boxes later show 16 and 35,
    // not 20 and 30.
    page_->Apply(RangeMode::Replace, "20", "30");
    page_->ChooseTab(1);
    page_->ChooseTab(2);
    EXPECT_EQ(page_->range().LowerBox()->text(), "16");
    EXPECT_EQ(page_->range().UpperBox()->text(), "35");
    EXPECT_EQ(page_->range().NameLabel()->text(), "跨度范围");
    EXPECT_EQ(page_->range().TipLabel()->text(), "设置'跨度'范围[6-34]");
    EXPECT_EQ(page_->Line(2), "20≤值≤30");
}

TEST_F(ConditionEditorTest, BoundBoxesTakeDigitsOnlyAndEnterMovesOnWithoutApplying) {
    BoundBox* lower = page_->range().LowerBox();
    // Letters, signs and the dot are dropped as the text is typed, which leaves only the digits 1
    // and 2.
    page_->Fill(lower, "a-1x2.");
    EXPECT_EQ(lower->text(), "12");
    QTest::keyClick(lower, Qt::Key_Return);
    QApplication::processEvents();
    // Pressing Enter moves the focus on, and the later checks show it applied nothing and raised
    // no dialog.
    EXPECT_NE(QApplication::focusWidget(), lower);
    QTest::keyClick(lower, Qt::Key_Backspace);
    EXPECT_TRUE(dialogs().shown.empty());
    EXPECT_EQ(page_->Line(1), "28≤值≤224");
}

TEST_F(ConditionEditorTest, ReplaceAddAndRefuseChangeTheLineAsThePlayerExpects) {
    page_->ChooseTab(3);
    page_->Apply(RangeMode::Replace, "2", "5");
    EXPECT_EQ(page_->Line(3), "2≤值≤5");
    page_->Apply(RangeMode::Add, "7", "7");
    EXPECT_EQ(page_->Line(3), "2≤值≤5 或 7");
    EXPECT_EQ(page_->list().Description(3)->toolTip(), "2≤值≤5 或 7");
    // Because the lower bound is above the upper one, the replace is refused and the line stays as
    // it was.
    page_->Apply(RangeMode::Replace, "9", "3");
    EXPECT_EQ(page_->Line(3), "2≤值≤5 或 7");
    // A bound too large to store is refused in the same way as a reversed pair.
    page_->Apply(RangeMode::Add, "99999999999999999999", "3");
    EXPECT_EQ(page_->Line(3), "2≤值≤5 或 7");

    EXPECT_EQ(Shown(), (std::vector<std::string>{"修改条件完成！", "增加条件完成！",
                                                 "修改条件" + kRefused, "增加条件" + kRefused}));
    EXPECT_EQ(dialogs().shown[0].icon, MessageIcon::Information);
    // Refusals use the information icon just like the success messages do.
    EXPECT_EQ(dialogs().shown[2].icon, MessageIcon::Information);
}

// A long step that yields keeps its transaction open; a range applied meanwhile would be
// undone with it, so the player is asked to wait and nothing is written.
TEST_F(ConditionEditorTest, ARangeWaitsWhileALongStepIsWriting) {
    page_->ChooseTab(3);
    // The open transaction stands in for a long step that is still writing, and the rollback
    // afterwards would undo anything the apply wrote.
    db().exec("BEGIN");
    page_->Apply(RangeMode::Replace, "2", "5");
    db().exec("ROLLBACK");

    EXPECT_EQ(Shown(), std::vector<std::string>{"号码运算正在写入数据,请等它完成后再保存！"});
    // The line still shows the full range of a fresh database.
    EXPECT_EQ(page_->Line(3), "0≤值≤7");
    EXPECT_EQ(
        db().execAndGet("SELECT SUM(值) FROM 参数表 WHERE 参数 BETWEEN 3000 AND 3999").getInt(), 8);
}

TEST_F(ConditionEditorTest, EmptyBoundsCountAsZero) {
    page_->ChooseTab(5);
    QTest::mouseClick(page_->range().LowerBox(), Qt::LeftButton);
    // Both bounds are emptied, then applied with Replace.
    page_->range().LowerBox()->clear();
    page_->range().UpperBox()->clear();
    page_->Click(page_->range().ApplyButton(RangeMode::Replace));
    EXPECT_EQ(page_->Line(5), "0");
}

TEST_F(ConditionEditorTest, UntickedLineGreysTakesNoClicksAndLeavesThePipelinesPass) {
    QCheckBox* box = page_->list().CheckTiaoJian(4);
    ClickLabel* line = page_->list().Description(4);
    page_->Click(box);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(line->isEnabled());
    // The description of an unticked line is drawn grey through the disabled palette.
    EXPECT_EQ(line->palette().color(QPalette::Disabled, QPalette::WindowText),
              QColor(128, 128, 128));
    EXPECT_FALSE(page_->window().Filters().Ticked(4));
    // A disabled line ignores the click, so no dialog appears.
    page_->Click(line);
    EXPECT_TRUE(dialogs().shown.empty());

    page_->Click(box);
    EXPECT_TRUE(line->isEnabled());
    EXPECT_TRUE(page_->window().Filters().Ticked(4));
    EXPECT_EQ(line->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    // Once the line is ticked again, clicking it opens a dialog with no icon that shows the line's
    // name and its range.
    page_->Click(line);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].text, "AC值：6≤值≤21");
    EXPECT_EQ(dialogs().shown[0].icon, MessageIcon::None);
}

TEST_F(ConditionEditorTest, ALineWithoutAllowedValuesSaysSo) {
    // Every stored value for condition 8 is set to zero, and InitConditionPage is then called so
    // the page reloads them.
    db().exec("UPDATE 参数表 SET 值=0 WHERE 参数>=8000 AND 参数<9000");
    page_->page().InitConditionPage();
    // With no allowed value left, the line text is empty.
    EXPECT_EQ(page_->Line(8), "");
    page_->Click(page_->list().Description(8));
    EXPECT_EQ(Shown(), std::vector<std::string>{"连号个数：无设置!"});
}

TEST_F(ConditionEditorTest, EmptyCustomZoneTabWarnsAndStillEditsTheZone) {
    // The warning appears, but the tab is still selected and the range editor is shown, so the
    // zone can still be edited.
    page_->ChooseTab(14);
    EXPECT_EQ(Shown(), std::vector<std::string>{"自定义区间II内无号码,请先设置区间内的号码!！"});
    EXPECT_EQ(dialogs().shown[0].icon, MessageIcon::None);
    EXPECT_EQ(page_->editor().Tabs()->Selected(), 14);
    EXPECT_FALSE(page_->editor().ShowsWheelFace());
    EXPECT_EQ(page_->range().NameLabel()->text(), "自定义区间II");

    dialogs().shown.clear();
    // The click puts number 05 into the zone option that is selected when the page starts.
    page_->ClickZone(5);  // into zone I, the option selected at start
    page_->ChooseTab(13);
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(ConditionEditorTest, WheelTabShowsTheFourOptionsAndTheChoiceGoesToThePipeline) {
    page_->ChooseTab(16);
    EXPECT_TRUE(page_->editor().ShowsWheelFace());
    EXPECT_FALSE(page_->range().isVisible());
    EXPECT_TRUE(page_->editor().Wheel()->isVisible());
    EXPECT_TRUE(page_->editor().Wheel()->Option(WheelOption::Bao6)->isChecked());
    EXPECT_EQ(page_->editor().Wheel()->Option(WheelOption::Bao7)->text(), "保七型");

    // The wheel choice goes to the window's filters as soon as it is clicked.
    page_->Choose(page_->editor().Wheel()->Option(WheelOption::Bao4));
    EXPECT_EQ(page_->window().Filters().wheel, WheelOption::Bao4);
    page_->ChooseTab(1);
    EXPECT_TRUE(page_->range().isVisible());
}

using ConditionRestartTest = ConditionPageTest;

TEST_F(ConditionRestartTest, RangesZonesTicksAndWheelComeBack) {
    // This test starts the window itself instead of inheriting SetUp, because it has to restart it
    // later.
    Start({});
    page_->Open();
    page_->ChooseTab(1);
    page_->Apply(RangeMode::Replace, "120", "160");
    page_->Choose(page_->list().CheckTiaoJian(2));
    page_->ChooseTab(16);
    page_->Choose(page_->editor().Wheel()->Option(WheelOption::Bao5));
    page_->Choose(page_->zones().Option(3));
    page_->ClickZone(9);

    // Every change made above must still be there after the restart.
    Restart();
    EXPECT_EQ(page_->Line(1), "120≤值≤160");
    // Zone button 9 keeps the colour it took when it was clicked while zone option 3 was chosen.
    EXPECT_EQ(page_->zones().ZoneButton(9)->Face(), QColor(192, 0, 192));
    EXPECT_TRUE(page_->list().CheckTiaoJian(15)->isChecked());
    EXPECT_TRUE(page_->list().CheckTiaoJian(15)->isEnabled());
    EXPECT_FALSE(page_->list().CheckTiaoJian(2)->isChecked());
    EXPECT_FALSE(page_->window().Filters().Ticked(2));
    EXPECT_EQ(page_->window().Filters().wheel, WheelOption::Bao5);
    EXPECT_TRUE(page_->editor().Wheel()->Option(WheelOption::Bao5)->isChecked());
}

}  // namespace
}  // namespace quorvex::testing
