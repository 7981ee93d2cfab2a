/*
 * Covers the tools page's tabs, the back test and the tool that sets conditions from history, all
 * driven through the condition page's fixture. The back test takes the ticks, ranges and custom
 * zones as the condition page currently shows them and replays them over the stored draws. Every
 * draw after the first is tested. The history tool asks a yes/no question, then writes its ranges
 * back into the condition list. Tests set conditions on the condition page first and open the
 * tools page after.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "../conditions/ConditionPageDriver.h"
#include "ui/tools/BackTestChart.h"
#include "ui/tools/BackTestSection.h"
#include "ui/tools/HistoryRangeSection.h"
#include "ui/tools/ToolsPage.h"

namespace quorvex::testing {
namespace {

// The first draw has nothing before it and is not tested. 2006002 sums to 71; 2006003 sums to
// 114 and holds 05 06 07 08, three consecutive pairs; 2006004 sums to 139 without a pair.
const std::vector<StoredDraw> kFourDraws = {{2006001, {3, 11, 19, 24, 28, 30, 33}, 12},
                                            {2006002, {1, 4, 7, 10, 13, 16, 20}, 12},
                                            {2006003, {25, 5, 6, 7, 8, 30, 33}, 12},
                                            {2006004, {2, 9, 15, 21, 26, 31, 35}, 12}};

class ToolsPageTest : public ConditionPageTest {
  protected:
    ToolsPage& tools() const { return *page_->window().ToolsTab(); }
    BackTestSection& backTest() const { return *tools().BackTest(); }
    HistoryRangeSection& historyRange() const { return *tools().HistoryRange(); }

    void OpenTools() const { page_->OpenPage(kToolsPage); }
    // Selects the box's text and types over it.
    void Type(QSpinBox* box, const char* keys) const {
        page_->Click(box);
        // Ctrl+A selects the box's text, so the typed keys replace the value instead of adding to
        // it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
    }
    // Asking for more draws than are stored is allowed; "10" over four stored draws still tests
    // only 3.
    void RunBackTest(const char* draws) const {
        Type(backTest().DrawCount(), draws);
        page_->Click(backTest().RunButton());
    }
    static QString Text(const QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }
    static std::vector<QStringList> Rows(const QTableWidget* table) {
        std::vector<QStringList> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << Text(table, row, column);
            rows.push_back(cells);
        }
        return rows;
    }
};

TEST_F(ToolsPageTest, EachToolIsATabOfThePanel) {
    Start({});
    OpenTools();
    const QTabWidget* sections = tools().Sections();
    ASSERT_EQ(sections->count(), 6);
    EXPECT_EQ(sections->tabText(0), "条件回测");
    EXPECT_EQ(sections->tabText(1), "按历史设置条件");
    EXPECT_EQ(sections->tabText(2), "历史数据文件");
    EXPECT_EQ(sections->tabText(3), "覆盖报告");
    EXPECT_EQ(sections->tabText(4), "单注解释");
    EXPECT_EQ(sections->tabText(5), "中奖机会");
    EXPECT_TRUE(backTest().isVisible());
    EXPECT_EQ(backTest().DrawCount()->value(), 100);
    EXPECT_EQ(historyRange().Percent()->value(), 90);
    EXPECT_EQ(historyRange().DrawCount()->value(), 100);
    EXPECT_EQ(historyRange().Condition()->itemText(0), "全部");
    // Index 15 is the last of the fifteen conditions after "全部" at index 0. This matches the 15
    // result rows the history tool later fills.
    EXPECT_EQ(historyRange().Condition()->itemText(15), "自定义区间III");
}

// Sum 100..180 ticked, at most one consecutive pair unticked: 2006002 fails the sum, 2006003
// passes only because its pairs are not looked at.
TEST_F(ToolsPageTest, BackTestFollowsTheRangesAndTicksOfTheConditionPage) {
    StartOnPage(kFourDraws);
    page_->ChooseTab(1);
    // Tab 1 is the sum range. Tab 8 holds the consecutive pairs, set to 0..1 and then unticked by
    // the click.
    page_->Apply(RangeMode::Replace, "100", "180");
    page_->ChooseTab(8);
    page_->Apply(RangeMode::Replace, "0", "1");
    page_->Click(page_->list().CheckTiaoJian(8));
    // Cleared so that only the back test's dialogs are checked.
    dialogs().shown.clear();

    OpenTools();
    // Ten draws are asked for, but only 3 of the 4 stored draws can be tested.
    RunBackTest("10");

    EXPECT_TRUE(dialogs().shown.empty());
    // 2006003 and 2006004 pass, and 2 of 3 gives 66.7%.
    EXPECT_EQ(
        backTest().Summary()->text(),
        "共回测最近 3 期(第2006002期～第2006004期),同时通过全部已勾选条件的有 2 期,占 66.7%。");
    const QTableWidget* conditions = backTest().Conditions();
    // Unticked conditions are still counted: 连号个数 shows 2 of 3 because 2006003's three pairs
    // exceed 1. Its row is greyed out as unticked.
    EXPECT_EQ(Rows(conditions)[0], (QStringList{"和值范围", "是", "2", "66.7%"}));
    EXPECT_EQ(Rows(conditions)[1], (QStringList{"跨度范围", "是", "3", "100.0%"}));
    EXPECT_EQ(Rows(conditions)[7], (QStringList{"连号个数", "否", "2", "66.7%"}));
    EXPECT_EQ(conditions->item(7, 0)->foreground().color(), QColor(128, 128, 128));
    // x is the tested draw's position, 1..3, and y is 1 for a pass and 0 for a fail; only 2006002,
    // at x 1, fails.
    EXPECT_EQ(backTest().Chart()->Passed()->points(),
              (QList<QPointF>{QPointF(2, 1), QPointF(3, 1)}));
    EXPECT_EQ(backTest().Chart()->Failed()->points(), QList<QPointF>{QPointF(1, 0)});
    EXPECT_EQ(Rows(backTest().Failures()),
              (std::vector<QStringList>{{"2006002", "01 04 07 10 13 16 20", "和值范围(71)"}}));

    page_->Open();
    // Ticking pairs again makes 2006003 fail as well, and failures list the later issue first.
    page_->Click(page_->list().CheckTiaoJian(8));
    OpenTools();
    page_->Click(backTest().RunButton());

    EXPECT_EQ(Rows(backTest().Failures()),
              (std::vector<QStringList>{{"2006003", "05 06 07 08 25 30 33", "连号个数(3)"},
                                        {"2006002", "01 04 07 10 13 16 20", "和值范围(71)"}}));
    EXPECT_EQ(backTest().Chart()->Passed()->points(), QList<QPointF>{QPointF(3, 1)});
}

// The zones on the page count, saved or not: 01 joins zone I and the zone allows no member.
TEST_F(ToolsPageTest, BackTestTakesTheCustomZonesAsThePageShowsThem) {
    StartOnPage(kFourDraws);
    // Clicking the zone adds 01 to zone I. Tab 13 then allows that zone no members, so only
    // 2006002, which holds 01, fails.
    page_->ClickZone(1);
    page_->ChooseTab(13);
    page_->Apply(RangeMode::Replace, "0", "0");

    OpenTools();
    RunBackTest("3");

    EXPECT_EQ(Rows(backTest().Failures()),
              (std::vector<QStringList>{{"2006002", "01 04 07 10 13 16 20", "自定义区间I(1)"}}));
}

TEST_F(ToolsPageTest, BackTestNeedsTwoDraws) {
    StartOnPage({kFourDraws.front()});
    OpenTools();
    const QString before = backTest().Summary()->text();
    page_->Click(backTest().RunButton());
    EXPECT_EQ(Shown(), std::vector<std::string>{"历史记录不足,无法回测！至少需要两期开奖号码。"});
    EXPECT_EQ(backTest().Summary()->text(), before);
    EXPECT_EQ(backTest().Failures()->rowCount(), 0);
}

// Ten numbers give 120 tickets; with no condition ticked all of them stay and every draw
// passes, which is just what tickets chosen at random would do.
TEST_F(ToolsPageTest, BackTestSaysWhetherTheConditionsBeatChance) {
    StartOnPage(kFourDraws);
    for (int n = 1; n <= kConditionCount; ++n) page_->window().Filters().SetTicked(n, false);
    for (int n = 1; n <= 10; ++n) page_->window().Pick().SetState(n, PickState::Picked);
    OpenTools();
    RunBackTest("3");
    const QString edge = backTest().Edge()->text();
    EXPECT_TRUE(
        edge.startsWith("已勾选的条件留下选号中 120 注号码(100.0%),最近 3 期开奖号码中有 "
                        "3 期通过(100.0%,95%的区间为 "))
        << edge.toStdString();
    EXPECT_TRUE(edge.endsWith("在这段历史上,这些条件并不比随机选出同样多的号码更好。"))
        << edge.toStdString();
    EXPECT_TRUE(backTest().Edge()->isVisible());
}

// A first draw, then ten whose sums are 52, 54, ..., 68 and 72, each with four odd numbers.
std::vector<StoredDraw> ElevenDraws() {
    std::vector<StoredDraw> draws = {{2006000, {1, 2, 3, 4, 5, 6, 7}, 8}};
    const int last[] = {14, 16, 18, 20, 22, 24, 26, 28, 30, 34};
    // Each sum is the first number plus 1+3+5+7+10+12 = 38, so 14 gives 52 and 34 gives 72. Since
    // 1, 3, 5 and 7 are odd and the rest even, every draw has four odd numbers.
    for (int i = 0; i < 10; ++i) draws.push_back({2006001 + i, {last[i], 1, 3, 5, 7, 10, 12}, 8});
    return draws;
}

TEST_F(ToolsPageTest, SettingsFromTheHistoryReachTheConditionList) {
    StartOnPage(ElevenDraws());
    OpenTools();
    tools().Sections()->setCurrentWidget(&historyRange());
    QComboBox* condition = historyRange().Condition();
    condition->setFocus();  // the keys choose without opening the list
    // One step down from "全部" at index 0.
    QTest::keyClick(condition, Qt::Key_Down);
    EXPECT_EQ(condition->currentText(), "和值范围");
    dialogs().answers = {true};
    page_->Click(historyRange().ApplyButton());

    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"将按最近 100 期开奖号码,把“和值范围”设为覆盖其中 90% "
                                        "的最窄范围,原有设置将被替换。是否继续？",
                                        "按历史设置完成！"}));
    // The narrowest range that holds 9 of the 10 tested sums drops the outlier 72, which leaves
    // 52..68.
    EXPECT_EQ(Rows(historyRange().Results()),
              (std::vector<QStringList>{{"和值范围", "52≤值≤68", "9/10 期(90.0%)"}}));
    EXPECT_EQ(page_->Line(1), "52≤值≤68");
    EXPECT_EQ(page_->list().Description(1)->toolTip(), "52≤值≤68");
    // Condition 3 keeps its earlier setting, since only 和值范围 was chosen.
    EXPECT_EQ(page_->Line(3), "0≤值≤7");

    QTest::keyClick(condition, Qt::Key_Up);
    // Back to "全部" at 100%, so every condition gets set.
    Type(historyRange().Percent(), "100");
    dialogs().answers = {true};
    page_->Click(historyRange().ApplyButton());
    // One result row per condition.
    EXPECT_EQ(historyRange().Results()->rowCount(), 15);
    EXPECT_EQ(page_->Line(1), "52≤值≤72");
    // Every tested draw has four odd numbers, so the range collapses to the single value 4.
    EXPECT_EQ(page_->Line(3), "4");
    EXPECT_EQ(page_->Line(13), "0");

    dialogs().shown.clear();
    Type(historyRange().Percent(), "50");
    // Answering no leaves the range as it was, and the question is the only dialog.
    dialogs().answers = {false};
    page_->Click(historyRange().ApplyButton());
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(page_->Line(1), "52≤值≤72");
    // The editor's own two buttons for this stay as they always were.
    EXPECT_FALSE(page_->range().AutoButton()->isEnabled());
    EXPECT_FALSE(page_->range().AllAutoButton()->isEnabled());
}

TEST_F(ToolsPageTest, SettingsFromTheHistoryWaitForALongStepThatIsWriting) {
    StartOnPage(ElevenDraws());
    OpenTools();
    // Holds a transaction open across the click, as a long step that is writing would.
    db().exec("BEGIN");
    page_->Click(historyRange().ApplyButton());
    db().exec("ROLLBACK");
    EXPECT_EQ(Shown(), std::vector<std::string>{"号码运算正在写入数据,请等它完成后再保存！"});
    // 28..224 is the span from 1+…+7 to 29+…+35, the range left as it was.
    EXPECT_EQ(page_->Line(1), "28≤值≤224");
}

}  // namespace
}  // namespace quorvex::testing
