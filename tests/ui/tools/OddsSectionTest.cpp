/*
 * Checks the odds tool for issue 2026001. Once tickets exist, the tool works out each prize
 * level's chance for that issue's tickets and fills a levels table, the chart's bars and a
 * summary. For a wheeled issue it adds the chance that the wheel's guarantee applies. Tickets are
 * generated before the section opens, since its issue field is expected to show the issue just
 * generated. Stopping the count or entering a bad issue leaves the run button enabled and the
 * window idle.
 */
#include <gtest/gtest.h>

#include <QBarSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

#include "../tickets/TicketPageDriver.h"
#include "ui/tools/OddsChart.h"
#include "ui/tools/OddsSection.h"
#include "ui/tools/ToolsPage.h"

namespace quorvex {
namespace {

using testing::TicketPageTest;

constexpr IssueNo kIssue = 2026001;

class OddsSectionTest : public TicketPageTest {
  protected:
    OddsSection& section() const { return *window_->ToolsTab()->Odds(); }

    void Generate(const std::vector<int>& numbers) {
        Pick(numbers);
        // Generate prompts for the issue, and this queued answer supplies it.
        dialogs_.promptAnswers = {std::to_string(kIssue)};
        Press(PipelineButton::Generate);
    }
    void OpenSection() const {
        QTest::mouseClick(window_->PageOption(kToolsPage), Qt::LeftButton);
        window_->ToolsTab()->Sections()->setCurrentWidget(&section());
    }
    void Count() {
        // Cleared on every count so dialogs_.Texts() holds only this run's messages.
        dialogs_.shown.clear();
        QTest::mouseClick(section().RunButton(), Qt::LeftButton);
    }
    QStringList LevelRow(int row) const {
        QStringList cells;
        for (int column = 0; column < section().Levels()->columnCount(); ++column) {
            const QTableWidgetItem* item = section().Levels()->item(row, column);
            // Missing cells read as empty strings so that cells still compare by column.
            cells << (item ? item->text() : QString());
        }
        return cells;
    }
};

// Eight numbers give eight tickets: each wins the first prize with its own seven numbers and
// any of the 28 specials, 224 of the 188,286,560 outcomes.
TEST_F(OddsSectionTest, ShowsEachLevelsChanceTheCostAndWhatIsUnknown) {
    Generate({3, 5, 8, 13, 21, 27, 30, 34});
    OpenSection();
    EXPECT_EQ(section().Issue()->text(), "2026001");
    Count();

    EXPECT_TRUE(dialogs_.shown.empty());
    const QString summary = section().Summary()->text();
    EXPECT_TRUE(summary.startsWith("第2026001期 8 注号码,花费 16 元(每注 2 元)。"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("至少中一个奖的机会：约 1/")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("平均回报：未知,因为各奖级的奖金都未设")) << summary.toStdString();
    ASSERT_EQ(section().Levels()->rowCount(), 7);
    // 188,286,560 / 224 = 840,565, shown as "约 1/840565"; 224 / 188,286,560 is 1.19e-06, or
    // 0.000119%. 13449040 元 is 840,565 times the 16 元 that the eight tickets cost.
    EXPECT_EQ(LevelRow(0), (QStringList{"一等奖", "未知", "约 1/840565", "0.000119%", "1.19e-06",
                                        "13449040 元"}));
    EXPECT_EQ(LevelRow(6)[0], "七等奖");
    const QBarSet* bars = section().Chart()->Chances();
    ASSERT_EQ(bars->count(), 7);
    // The bars hold percentages, so the first bar is 100 times the first prize's chance.
    EXPECT_DOUBLE_EQ(bars->at(0), 100.0 * 224 / 188286560);
    // Each lower level must be strictly more likely than the level above it.
    for (int i = 1; i < 7; ++i) EXPECT_GT(bars->at(i), bars->at(i - 1));
    EXPECT_TRUE(section().Wheel()->text().isEmpty());
    ExpectIdle();
}

// A 保六型 wheel over ten numbers with no condition ticked: its guarantee holds whenever the
// draw is one of the 120 tickets of the pick.
TEST_F(OddsSectionTest, AWheeledIssueShowsTheChanceItsGuaranteePaysOffBesideItsCost) {
    Generate({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // With every condition unticked, the wheel alone decides which of the 120 tickets from ten
    // numbers stay.
    for (int n = 1; n <= kConditionCount; ++n) window_->Filters().SetTicked(n, false);
    window_->Filters().wheel = WheelOption::Bao6;
    dialogs_.promptAnswers = {std::to_string(kIssue)};
    Press(PipelineButton::FilterAndWheel);
    OpenSection();
    Count();
    const QString wheel = section().Wheel()->text();
    EXPECT_TRUE(wheel.contains("是保6型缩水留下的")) << wheel.toStdString();
    // 6,724,520 possible sets of seven main numbers divided by the 120 tickets is about 56,037.7,
    // shown as 1/56038.
    EXPECT_TRUE(
        wheel.contains("过滤后的 120 注之一时,才保证至少有一注中6个号码;这种机会约 1/56038"))
        << wheel.toStdString();
}

TEST_F(OddsSectionTest, StopEndsTheCountWithNothingShown) {
    Generate({3, 5, 8, 13, 21, 27, 30, 34});
    OpenSection();
    Count();  // the figures before are not left standing beside the word "stopped"
    bool sawBusy = false;
    std::function<void()> pressStop = [&] {
        if (!window_->PipelineBusy()) {
            QTimer::singleShot(1, section().StopButton(), pressStop);
            return;
        }
        // Read while the count is running: both the first pipeline button and the run button must
        // be disabled then.
        sawBusy = !page().PipelineButton(0)->isEnabled() && !section().RunButton()->isEnabled();
        QTest::mouseClick(section().StopButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, section().StopButton(), pressStop);
    Count();
    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(section().Summary()->text(), "已停止,没有算出中奖机会。");
    // A stopped count empties both the table and the chart, not only the summary.
    EXPECT_EQ(section().Levels()->rowCount(), 0);
    EXPECT_EQ(section().Chart()->Chances()->count(), 0);
    EXPECT_TRUE(section().RunButton()->isEnabled());
    EXPECT_FALSE(section().StopButton()->isEnabled());
    ExpectIdle();
}

TEST_F(OddsSectionTest, AnIssueWithoutTicketsOrATypoIsNamed) {
    OpenSection();
    section().Issue()->setText("20x");
    Count();
    EXPECT_EQ(dialogs_.Texts(),
              std::vector<std::string>{"请输入要计算中奖机会的期号(1到2147483646之间的整数)！"});
    section().Issue()->setText("2026009");
    Count();
    // 2026009 is a valid issue number but has no tickets.
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"第2026009期没有号码,无法计算中奖机会！"});
    EXPECT_TRUE(section().RunButton()->isEnabled());
    EXPECT_FALSE(window_->PipelineBusy());
}

}  // namespace
}  // namespace quorvex
