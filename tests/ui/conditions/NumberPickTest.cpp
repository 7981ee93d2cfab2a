/*
 * Drives the number pick panel on a page started with three stored draws. Numbers 1 to 35 are
 * split into those the window's pick model flags as low chance, shown grey, and the rest. The
 * tests cover picking, banker mode, the ticket count, the clear, pick-all and invert buttons, and
 * the warning before a flagged number is taken. They also check that each change reaches the
 * painted button. The ticket count is seven zero-padded digits plus a suffix. It equals C(picks, 7
 * - bankers): the ways to fill a seven-number ticket from the picks once the bankers are fixed.
 */
#include <QLabel>
#include <QPushButton>

#include "ConditionPageDriver.h"

namespace quorvex::testing {
namespace {

// Grey marks a low-chance number, green a pick and red a banker.
const QColor kGrey(128, 128, 128);
const QColor kGreen(0, 192, 0);
const QColor kRed(192, 0, 0);

class NumberPickTest : public ConditionPageTest {
  protected:
    void SetUp() override {
        StartOnPage(kThreeDraws);
        for (int n = 1; n <= 35; ++n) {
            (page_->window().Pick().LowChance(n) ? flagged_ : unflagged_).push_back(n);
        }
        // The tests take flagged_[0] and compare counts with the flagged list, so this stops early
        // if the analysis of these draws flags too few.
        ASSERT_GE(flagged_.size(), 3u);
    }
    QString Picked() const { return page_->pick().LabelHaomaGesu()->text(); }
    QString Bankers() const { return page_->pick().LabelDanManGesu()->text(); }
    QString Tickets() const { return page_->pick().LabelCountZhuSu()->text(); }
    void PickUnflagged(int count, std::size_t from = 0) {
        // Clicks unflagged_[from] through unflagged_[from + count - 1], none of which brings the
        // warning.
        for (std::size_t i = from; i < from + static_cast<std::size_t>(count); ++i)
            page_->ClickNumber(unflagged_[i]);
    }

    std::vector<int> flagged_;
    std::vector<int> unflagged_;
};

TEST_F(NumberPickTest, PanelStartsEmptyWithTheUnlikelyNumbersGrey) {
    EXPECT_EQ(page_->pick().title(), "第一步：选取号码");
    EXPECT_EQ(Picked(), "0");
    EXPECT_EQ(Bankers(), "0");
    EXPECT_EQ(Tickets(), "0000000注");
    // Option 0 is the pick mode; option 1, chosen through the red swatch, is banker mode.
    EXPECT_TRUE(page_->pick().OptionNumberChose(0)->isChecked());
    for (int n : flagged_) EXPECT_EQ(page_->pick().NumberButton(n)->Face(), kGrey) << n;
    for (int n : unflagged_) EXPECT_TRUE(page_->pick().NumberButton(n)->IsPlain()) << n;
    EXPECT_EQ(page_->pick().LabelNumberCOLOR(1)->toolTip(), "此颜色的号码为胆码");
    EXPECT_EQ(page_->pick().LabelHaomaGesu()->toolTip(),
              "已选取的号码个数!双击这里可以清空选号,重新选取");
    EXPECT_EQ(page_->pick().LabelDanManGesu()->toolTip(),
              "已设置的胆码个数!双击这里可以清空选号,重新选取");
}

TEST_F(NumberPickTest, PicksAndBankersGiveTheTicketCount) {
    PickUnflagged(10);
    EXPECT_EQ(Picked(), "10");
    // C(10,7) = 120 tickets from 10 picks and no bankers.
    EXPECT_EQ(Tickets(), "0000120注");
    EXPECT_EQ(page_->pick().NumberButton(unflagged_[0])->Face(), kGreen);

    page_->Click(page_->pick().LabelNumberCOLOR(1));  // the red swatch chooses bankers
    EXPECT_TRUE(page_->pick().OptionNumberChose(1)->isChecked());
    page_->ClickNumber(unflagged_[0]);  // a picked number is unpicked, not made a banker
    // Both clicks unpick, leaving 8 picks: C(8,7) = 8.
    page_->ClickNumber(unflagged_[1]);
    EXPECT_EQ(Picked(), "8");
    EXPECT_EQ(Tickets(), "0000008注");
    page_->ClickNumber(unflagged_[0]);
    // Now unpicked, the two numbers become bankers, and the pick count stays 8.
    page_->ClickNumber(unflagged_[1]);
    EXPECT_EQ(page_->pick().NumberButton(unflagged_[0])->Face(), kRed);
    EXPECT_EQ(Picked(), "8");
    EXPECT_EQ(Bankers(), "2");
    // C(8,5) = 56: two bankers fix two places and the 8 picks fill the other five.
    EXPECT_EQ(Tickets(), "0000056注");
    // Only unflagged numbers were clicked, so no dialog appeared.
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(NumberPickTest, DoubleClickOnACountClearsThePickAndTheGrey) {
    PickUnflagged(7);
    // Seven picks make exactly one ticket: C(7,7) = 1.
    EXPECT_EQ(Tickets(), "0000001注");
    // Double-clicking the banker count clears picks, bankers and the grey of the flagged numbers.
    QTest::mouseDClick(page_->pick().LabelDanManGesu(), Qt::LeftButton);
    EXPECT_EQ(Picked(), "0");
    EXPECT_EQ(Bankers(), "0");
    EXPECT_EQ(Tickets(), "0000000注");
    for (int n = 1; n <= 35; ++n) EXPECT_TRUE(page_->pick().NumberButton(n)->IsPlain()) << n;

    // The grey comes back with the next analysis of the page.
    page_->OpenPage(kHistoryPage);
    // Opening the page again runs its analysis, which greys the flagged numbers again.
    page_->Open();
    for (int n : flagged_) EXPECT_EQ(page_->pick().NumberButton(n)->Face(), kGrey) << n;
}

TEST_F(NumberPickTest, AnUnlikelyNumberIsPickedOnlyAfterTheWarning) {
    const int n = flagged_[0];
    // The warning names the issue after the last stored draw, 2006042.
    const std::string warning = "根据概率统计,号码 " + std::to_string(n) +
                                " 在2006043期中开出的机率很低！确实想要选取这个号码吗？";
    // A declined warning leaves the number unpicked and grey.
    dialogs().answers = {false};
    page_->ClickNumber(n);
    EXPECT_EQ(Shown(), std::vector<std::string>{warning});
    EXPECT_EQ(page_->pick().NumberButton(n)->Face(), kGrey);
    EXPECT_EQ(Picked(), "0");

    dialogs().answers = {true};
    page_->ClickNumber(n);
    EXPECT_EQ(page_->pick().NumberButton(n)->Face(), kGreen);
    EXPECT_EQ(Picked(), "1");
    page_->ClickNumber(n);  // unpicked again, it shows grey
    EXPECT_EQ(page_->pick().NumberButton(n)->Face(), kGrey);
    // Two warnings in all: one declined, one accepted; unpicking asks nothing.
    EXPECT_EQ(dialogs().shown.size(), 2u);
}

TEST_F(NumberPickTest, PickAllInvertAndClearButtonsFollowTheRulesOfAClick) {
    std::string listed;
    // Joined with ", " in the ascending order SetUp pushed them, matching the single warning that
    // names them all.
    for (int n : flagged_) listed += (listed.empty() ? "" : ", ") + std::to_string(n);
    const std::string warning =
        "根据概率统计,号码 " + listed + " 在2006043期中开出的机率很低！确实想要选取这些号码吗？";
    EXPECT_EQ(page_->pick().PickAllButton()->text(), "全选");
    EXPECT_EQ(page_->pick().ClearButton()->text(), "清除");
    EXPECT_EQ(page_->pick().InvertButton()->text(), "反选");

    PickUnflagged(2);
    dialogs().answers = {false};
    page_->Click(page_->pick().PickAllButton());
    EXPECT_EQ(Shown(), std::vector<std::string>{warning});
    // Declining the warning still picks every unflagged number and skips only the flagged ones.
    EXPECT_EQ(Picked(), QString::number(unflagged_.size()));
    for (int n : flagged_) EXPECT_EQ(page_->pick().NumberButton(n)->Face(), kGrey) << n;

    // Inverting unpicks the picked numbers and, in banker mode, makes the rest bankers.
    page_->Click(page_->pick().LabelNumberCOLOR(1));
    dialogs().shown.clear();
    dialogs().answers = {true};
    page_->Click(page_->pick().InvertButton());
    EXPECT_EQ(Shown(), std::vector<std::string>{warning});
    EXPECT_EQ(Picked(), "0");
    // The unflagged picks are unpicked and only the flagged numbers, after the accepted warning,
    // become bankers.
    EXPECT_EQ(Bankers(), QString::number(flagged_.size()));
    for (int n : flagged_) EXPECT_EQ(page_->pick().NumberButton(n)->Face(), kRed) << n;
    for (int n : unflagged_) EXPECT_TRUE(page_->pick().NumberButton(n)->IsPlain()) << n;

    page_->Click(page_->pick().ClearButton());
    EXPECT_EQ(Bankers(), "0");
    EXPECT_EQ(Tickets(), "0000000注");
    // Clear asks nothing, so the invert warning is the only one shown.
    EXPECT_EQ(dialogs().shown.size(), 1u);
}

// What the player sees is the painted face, so each change of a number's state is checked
// there: every button's face is compared with the face it had before any click.
TEST_F(NumberPickTest, EveryChangeOfANumberRepaintsItsButton) {
    NumberPickPanel& pick = page_->pick();
    // The plain face is taken from an unflagged button before any click, to compare every later
    // face with.
    const QColor plain = PaintedFace(pick.NumberButton(unflagged_[0]));
    for (int n : unflagged_) EXPECT_EQ(PaintedFace(pick.NumberButton(n)), plain) << n;
    for (int n : flagged_) EXPECT_EQ(PaintedFace(pick.NumberButton(n)), kGrey) << n;

    dialogs().answers = {true};
    page_->Click(pick.PickAllButton());
    // Accepting the warning lets pick-all take the flagged numbers too, so all 35 show green.
    for (int n = 1; n <= 35; ++n) EXPECT_EQ(PaintedFace(pick.NumberButton(n)), kGreen) << n;
    page_->Click(pick.ClearButton());
    EXPECT_EQ(Tickets(), "0000000注");
    // Clear also drops the grey, so flagged buttons paint plain like the rest.
    for (int n = 1; n <= 35; ++n) EXPECT_EQ(PaintedFace(pick.NumberButton(n)), plain) << n;

    const int number = unflagged_[1];
    page_->ClickNumber(number);
    EXPECT_EQ(PaintedFace(pick.NumberButton(number)), kGreen);
    // A second click unpicks the number, and it paints plain again.
    page_->ClickNumber(number);
    EXPECT_EQ(PaintedFace(pick.NumberButton(number)), plain);
    page_->Click(pick.LabelNumberCOLOR(1));
    page_->ClickNumber(number);
    EXPECT_EQ(PaintedFace(pick.NumberButton(number)), kRed);

    // Back on the page after another, the faces are the pick's and the analysis' again.
    page_->OpenPage(kChartPage);
    page_->Open();
    // The banker survives the page change, and the analysis on return greys the flagged numbers
    // again.
    EXPECT_EQ(PaintedFace(pick.NumberButton(number)), kRed);
    for (int n : flagged_) EXPECT_EQ(PaintedFace(pick.NumberButton(n)), kGrey) << n;
    // Still in banker mode, clicking the banker removes it, so every unflagged face is plain once
    // more.
    page_->ClickNumber(number);
    for (int n : unflagged_) EXPECT_EQ(PaintedFace(pick.NumberButton(n)), plain) << n;
}

}  // namespace
}  // namespace quorvex::testing
