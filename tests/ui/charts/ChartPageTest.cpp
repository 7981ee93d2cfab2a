/*
 * Drives the chart page of a started main window through real clicks and pointer events, then
 * reads back the drawn series, title, axis labels, tooltips and dialogs. The fixture stores draws
 * whose sum is 100 plus the issue's last three digits, so every plotted value can be checked
 * exactly. The helpers reach into the StatisticChartView to list its series and to map chart
 * values to viewport pixels. Tooltips are raised by sending the ToolTip help event straight to the
 * viewport, so the tests never wait for a real hover delay.
 */
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QHelpEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include "../history/HistoryPageDriver.h"
#include "ChartWindowFixture.h"
#include "store/LatestIssue.h"
#include "ui/PictureButton.h"
#include "ui/charts/ChartPage.h"
#include "ui/charts/StatisticChartView.h"

namespace quorvex {
namespace {

using testing::ChartWindowFixture;

class ChartPageTest : public ChartWindowFixture {
  protected:
    ChartPage& page() { return *window_->ChartTab(); }
    StatisticChartView& chart() { return *page().Chart(); }

    void EnterChartPage() {
        QTest::mouseClick(window_->NavigationButton(kChartPage), Qt::LeftButton);
    }
    // Options are chosen by clicking their buttons, as a player would, rather than by calling the
    // page directly.
    void Choose(int option) { QTest::mouseClick(page().ChartOption(option), Qt::LeftButton); }
    void ClickChart() {
        // The click goes to the centre of the viewport, which lies inside the plot for every chart
        // the tests draw.
        QTest::mouseClick(chart().viewport(), Qt::LeftButton, {},
                          chart().viewport()->rect().center());
    }

    // The plotted points of a line chart as (row, value), over all its segments.
    std::vector<QPointF> LinePoints() {
        std::vector<QPointF> points;
        for (QAbstractSeries* series : chart().Series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            // A single series that is not a line makes the whole result empty, so a bar chart
            // never passes for a line chart.
            if (!line) return {};
            for (const QPointF& point : line->points()) points.push_back(point);
        }
        return points;
    }

    QBarSet* Bars() {
        // Only a chart with exactly one bar series that holds exactly one set counts; in every
        // other case the helper returns null.
        if (chart().Series().size() != 1) return nullptr;
        auto* bars = qobject_cast<QBarSeries*>(chart().Series().front());
        return bars && bars->count() == 1 ? bars->barSets().front() : nullptr;
    }

    // Where a value is drawn, in the chart's viewport.
    QPoint InView(QPointF value) {
        // This maps a value to the chart item's position, then to the scene, then to the viewport,
        // because the pointer events the tests send use viewport coordinates.
        return chart().mapFromScene(chart().chart()->mapToScene(
            chart().chart()->mapToPosition(value, chart().Series().front())));
    }
    // The pointer has rested there: what the platform tells the widget under it after a moment.
    void RestPointerAt(QPoint at) {
        // The help event carries both the local point and its global counterpart, as a real hover
        // would.
        QHelpEvent rest(QEvent::ToolTip, at, chart().viewport()->mapToGlobal(at));
        QApplication::sendEvent(chart().viewport(), &rest);
    }
    // A tip leaves with a short fade.
    static bool TipGoes() {
        // The tip is polled every 50 ms for up to two seconds, so a fading tip still counts as
        // gone.
        for (int waited = 0; waited < 2000 && QToolTip::isVisible(); waited += 50) QTest::qWait(50);
        return !QToolTip::isVisible();
    }

    QStringList IssueLabels() {
        // Only a category axis carries the issue labels, and with no such axis the result is an
        // empty list.
        for (QAbstractAxis* axis : chart().chart()->axes(Qt::Horizontal)) {
            if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
                return categories->categoriesLabels();
        }
        return {};
    }
};

TEST_F(ChartPageTest, EnteringThePageDrawsTheOmissionChartOfTheComingIssue) {
    // With draws up to 2006060 stored, the title is expected to name the coming issue, 2006061.
    StoreDraws(2006001, 2006060);
    Start();
    EnterChartPage();

    EXPECT_TRUE(page().isVisible());
    EXPECT_TRUE(page().ChartOption(kOmissionChart)->isChecked());
    EXPECT_EQ(chart().Title(), "第 2006061 期号码遗漏分析");
    EXPECT_EQ(chart().Type(), ChartType::Bar);
    QBarSet* bars = Bars();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 35);
    // The latest draw 2006060 holds 2006060 % 35 + 1 = 11 and its steps of five.
    EXPECT_EQ(bars->at(10), 0);
    EXPECT_EQ(window_->OmissionCounts()[10].value, 0);
    // A history that is not damaged should bring up no dialog at all.
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(ChartPageTest, ChoosingAnOptionDrawsItsChartOverTheLastFiftyDraws) {
    StoreDraws(2006001, 2006060);
    Start();
    EnterChartPage();
    Choose(2);

    EXPECT_EQ(chart().Title(), "最近50期和值统计");
    EXPECT_EQ(chart().Type(), ChartType::Line);
    const std::vector<QPointF> points = LinePoints();
    ASSERT_EQ(points.size(), 50u);
    // Fifty rows end at 2006060, so row 0 is 2006011, and its sum is 100 + 11 = 111.
    EXPECT_EQ(points.front(), QPointF(0, 100 + 11));  // 2006011
    EXPECT_EQ(points.back(), QPointF(49, 100 + 60));  // 2006060
    // The newest issue is always labelled; labels are thinned only to stay readable.
    ASSERT_FALSE(IssueLabels().isEmpty());
    EXPECT_EQ(IssueLabels().back(), "2006060期");

    Choose(kHotColdChart);
    EXPECT_EQ(chart().Title(), "[01->35]在近10期内开出次数统计");
    ASSERT_NE(Bars(), nullptr);
    // The hot and cold chart counts how often each number came up, so ten draws of seven numbers
    // must add up to 70.
    EXPECT_EQ(Bars()->sum(), 70);  // ten draws of seven numbers
}

TEST_F(ChartPageTest, PointingAtAPointTellsItsIssueAndValue) {
    StoreDraws(2006001, 2006060);
    Start();
    EnterChartPage();
    Choose(2);
    const QPointF inChart = chart().chart()->mapToPosition(QPointF(49, 160));
    const QPoint inView = chart().mapFromScene(chart().chart()->mapToScene(inChart));

    // The pointer comes from above the point, as a player's would.
    for (const QPoint at : {inView - QPoint(0, 40), inView}) {
        // Moves are sent with no button held, as in a plain hover, so the chart answers movement
        // and not a drag.
        QMouseEvent move(QEvent::MouseMove, at, chart().viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart().viewport(), &move);
    }
    // The tooltip is only checked after processEvents has let the move reach the chart.
    QApplication::processEvents();
    EXPECT_EQ(QToolTip::text(), "2006060期  160");
}

TEST_F(ChartPageTest, RestingThePointerOnAPointOrABarTellsItsIssueAndValue) {
    StoreDraws(2006001, 2006060);
    Start();
    EnterChartPage();
    Choose(2);
    struct Rest {
        const char* where;
        QPointF value;
        QPoint nudge;
        QString tip;
    };
    const Rest lineRests[] = {
        {"on the newest dot", {49, 160}, {0, 0}, "2006060期  160"},
        {"beside the oldest dot", {0, 111}, {4, -5}, "2006011期  111"},
        {"on a dot in the middle", {25, 136}, {-3, 3}, "2006036期  136"},
    };
    for (const Rest& rest : lineRests) {
        // Each nudge of a few pixels checks that a dot answers a pointer that lands near it, not
        // only on its exact centre.
        RestPointerAt(InView(rest.value) + rest.nudge);
        EXPECT_TRUE(QToolTip::isVisible()) << rest.where;
        EXPECT_EQ(QToolTip::text(), rest.tip) << rest.where;
    }

    ClickChart();
    ASSERT_EQ(chart().Type(), ChartType::Bar);
    // A bar answers anywhere in its column, also above its top.
    RestPointerAt(InView({30, 150}));
    // Row 30 is 2006011 + 30 = 2006041, so its sum is 141.
    EXPECT_EQ(QToolTip::text(), "2006041期  141");
    RestPointerAt(InView({30, 10}));
    EXPECT_EQ(QToolTip::text(), "2006041期  141");
}

TEST_F(ChartPageTest, ThePointersRestAwayFromEveryPointShowsNoTip) {
    StoreDraws(2006001, 2006030);
    Start();
    EnterChartPage();
    Choose(2);
    // Only 30 draws exist, so the newest row, 49, is 2006030 with a sum of 130.
    RestPointerAt(InView({49, 130}));
    ASSERT_EQ(QToolTip::text(), "2006030期  130");

    // Above the newest dot, and where the older rows have no draw.
    for (const QPoint away : {InView({49, 130}) - QPoint(0, 40), InView({5, 120})}) {
        // InView({5,120}) lands in row 5, which holds no draw because the first draw is in row 20.
        RestPointerAt(away);
        EXPECT_TRUE(TipGoes());
    }
}

TEST_F(ChartPageTest, FewDrawsLeaveTheOlderRowsEmpty) {
    StoreDraws(2006001, 2006030);
    Start();
    EnterChartPage();
    Choose(2);

    const std::vector<QPointF> points = LinePoints();
    ASSERT_EQ(points.size(), 30u);
    // Thirty draws fill only the last thirty of the fifty rows, so the first point lies at x = 20.
    EXPECT_EQ(points.front().x(), 20);  // row 21
    Choose(kHotColdChart);
    ASSERT_NE(Bars(), nullptr);
    // With these thirty draws, the test expects every bar of the hot and cold chart to be zero.
    EXPECT_EQ(Bars()->sum(), 0);
}

TEST_F(ChartPageTest, ClickingTheChartSwitchesBarsAndLinesUntilTheNextDrawing) {
    StoreDraws(2006001, 2006060);
    Start();
    EnterChartPage();
    Choose(3);
    ASSERT_EQ(chart().Type(), ChartType::Line);

    ClickChart();
    EXPECT_EQ(chart().Type(), ChartType::Bar);
    ASSERT_NE(Bars(), nullptr);
    EXPECT_EQ(Bars()->count(), 50);
    ClickChart();
    EXPECT_EQ(chart().Type(), ChartType::Line);
    EXPECT_EQ(LinePoints().size(), 50u);

    // The chart is switched once more before leaving, so the test can show that coming back draws
    // it again.
    ClickChart();
    QTest::mouseClick(window_->PageOption(kHistoryPage), Qt::LeftButton);
    EnterChartPage();
    // On return, the last chosen option is drawn again in its own line form, not in the bar form
    // it was left in.
    EXPECT_EQ(chart().Type(), ChartType::Line);
    EXPECT_EQ(chart().Title(), "最近50期跨度统计");
}

TEST_F(ChartPageTest, EmptyCustomZoneIsReportedAndItsChartDrawnAllTheSame) {
    StoreDraws(2006001, 2006060);
    Start();
    // Only number 05 is put into a custom zone, so option 15's zone stays empty while option 14's
    // zone does not.
    window_->Zones()(5, NumberZones::kCustomZone) = "A";
    EnterChartPage();

    Choose(15);
    // The empty zone is reported in a single information dialog, and the chart is still drawn.
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text,
              "没有号码属于'自定义区间II'!可以在'过滤条件'中设定自定义区间！");
    EXPECT_EQ(dialogs_.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(chart().Title(), "最近50期自定义区间II统计");
    EXPECT_EQ(LinePoints().size(), 50u);

    Choose(14);  // zone I has 05
    // Choosing option 14 adds no new dialog, because its zone holds a number.
    EXPECT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(chart().Title(), "最近50期自定义区间I统计");
}

TEST_F(ChartPageTest, EmptyHistoryShowsEmptyChartsWithoutAMessage) {
    Start();
    EnterChartPage();
    // With no draws stored, the omission chart's title names issue 1.
    EXPECT_EQ(chart().Title(), "第 1 期号码遗漏分析");
    for (int option : {0, 2, 16}) {
        Choose(option);
        EXPECT_TRUE(LinePoints().empty()) << option;
    }
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(ChartPageTest, ADamagedIssueIsNamedAndNoChartDrawnUpToIt) {
    StoreDraws(2006001, 2006060);
    // The stored issue number is beyond the range of a 32-bit int.
    testing::StoreIssues(folder_, {3'000'000'000});
    Start();
    const std::vector<std::string> named{DamagedIssueMessage(3'000'000'000)};
    // The same message naming the damaged issue must come back for each chart below.
    ASSERT_EQ(dialogs_.Texts(), named);  // at the start, over the history page

    for (const int option : {kOmissionChart, kHotColdChart, 2}) {
        SCOPED_TRACE(option);
        // Dialogs are cleared before each chart, so that each one can be checked to name the issue
        // again on its own.
        dialogs_.shown.clear();
        if (option == kOmissionChart)
            EnterChartPage();
        else
            Choose(option);
        EXPECT_EQ(dialogs_.Texts(), named);
        // Besides the message, no title and no series are drawn.
        EXPECT_EQ(chart().Title(), "");
        EXPECT_TRUE(chart().Series().isEmpty());
    }
}

TEST_F(ChartPageTest, OptionsLieInTwoRowsOverTheChartsBottomEdge) {
    StoreDraws(2006001, 2006060);
    Start();
    window_->showNormal();
    window_->resize(1366, 740);  // a common laptop screen
    EnterChartPage();
    const QRect chartArea = chart().geometry();
    for (int i = 0; i < kChartOptionCount; ++i) {
        const QRect option = page().ChartOption(i)->geometry();
        EXPECT_TRUE(chartArea.contains(option)) << i;
        // Options 0 to 9 share the top of option 0, and options 10 onward share the top of option
        // 10.
        EXPECT_EQ(option.top(), page().ChartOption(i < 10 ? 0 : 10)->geometry().top()) << i;
        if (i != 0 && i != 10) {
            EXPECT_GT(option.left(), page().ChartOption(i - 1)->geometry().right()) << i;
        }
    }
    // The first row must end above the second, so the two rows never overlap.
    EXPECT_LT(page().ChartOption(0)->geometry().bottom(), page().ChartOption(10)->geometry().top());
    // The plot ends above the options.
    EXPECT_LT(chart().chart()->plotArea().bottom(),
              page().ChartOption(0)->geometry().top() - chartArea.top());
}

}  // namespace
}  // namespace quorvex
