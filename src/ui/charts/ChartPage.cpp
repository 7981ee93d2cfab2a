/*
 * Drives the chart page: one radio option per statistic sits over a StatisticChartView and chooses
 * what it plots. A clicked option is computed from the main window's connection and its recent and
 * omission counts, and the result is handed to the chart. A click on the chart only switches
 * between bars and lines. On every resize the layout is computed in points by
 * ComputeChartPageLayout and applied in pixels, along with the room the chart keeps free at its
 * bottom for the options.
 */
#include "ui/charts/ChartPage.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QResizeEvent>

#include <exception>

#include "filters/CustomZoneCounts.h"
#include "store/LatestIssue.h"
#include "ui/PointScale.h"
#include "ui/charts/ChartPageLayout.h"
#include "ui/charts/StatisticChartView.h"
#include "ui/frmMain.h"

namespace quorvex {
namespace {

// Room left between the plot's labels and the options laid over the chart.
constexpr int kStripClearancePixels = 6;

}  // namespace

ChartPage::ChartPage(frmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), chart_(new StatisticChartView(this)) {
    chart_->setObjectName(QStringLiteral("ChartControl"));
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < kChartOptionCount; ++i) {
        // Created after the chart, so they lie over it.
        options_[i] = new QRadioButton(QString::fromStdString(ChartOptionCaption(i)), this);
        options_[i]->setObjectName(QStringLiteral("OptionChart%1").arg(i));
        // The button's id is its index, so idClicked hands the option index straight to
        // ShowStatisticChart.
        group->addButton(options_[i], i);
    }
    // Checking it here emits no idClicked, so nothing is drawn until ShowSelectedChart is called.
    options_[kStartChart]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &ChartPage::ShowStatisticChart);
    connect(chart_, &StatisticChartView::clicked, this, &ChartPage::ToggleChartType);
}

void ChartPage::ShowStatisticChart(int index) {
    std::optional<ChartData> data;
    try {
        data = ComputeStatisticChart(*window_.Connections().main, index, window_.RecentCounts(),
                                     window_.OmissionCounts());
    } catch (const std::exception&) {
        // A history that cannot be read leaves the chart on screen as it was.
        return;
    }
    // An empty result leaves the chart unchanged, with no message.
    if (!data) return;
    if (data->damagedIssue) {
        // The chart on screen stays as it was, as for a history that cannot be read.
        window_.DialogBoxes().ShowMessage(DamagedIssueMessage(*data->damagedIssue),
                                          MessageIcon::Error);
        return;
    }
    // A positive zone is a custom one. When that zone has no members, a notice is shown unless the
    // history is empty. The chart is drawn either way.
    const int zone = ChartedCustomZone(index);
    if (zone > 0 && !data->historyEmpty &&
        CountCustomZoneMembers(window_.Zones()).Members(zone) < 1) {
        window_.DialogBoxes().ShowMessage(EmptyCustomZoneMessage(zone), MessageIcon::Information);
    }
    chart_->ShowData(*data);
}

void ChartPage::ToggleChartType() {
    chart_->SetType(chart_->Type() == ChartType::Bar ? ChartType::Line : ChartType::Bar);
}

void ChartPage::ShowSelectedChart() {
    // The group is exclusive, so at most one option is checked. With none checked, nothing is
    // drawn.
    for (int i = 0; i < kChartOptionCount; ++i) {
        if (options_[i]->isChecked()) {
            ShowStatisticChart(i);
            return;
        }
    }
}

void ChartPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutPage();
}

void ChartPage::LayoutPage() {
    const PointScale scale(*this);
    std::array<QSizeF, kChartOptionCount> optionSizes;
    for (int i = 0; i < kChartOptionCount; ++i)
        optionSizes[i] = scale.ToPoints(options_[i]->sizeHint());
    const ChartPageGeometry g = ComputeChartPageLayout(scale.ToPoints(size()), optionSizes);

    const QRect chart = scale.ToPixels(g.chart);
    chart_->setGeometry(chart);
    for (int i = 0; i < kChartOptionCount; ++i)
        options_[i]->setGeometry(scale.ToPixels(g.options[i]));
    // The bottom margin covers the strip down to the chart's bottom edge, plus a clearance. For
    // example, a chart bottom at 500 and a strip top at 460 reserve 46 pixels, so the plot's
    // labels end above the options.
    chart_->ReserveBottom(chart.bottom() - scale.ToPixels(g.strip).top() + kStripClearancePixels);
}

}  // namespace quorvex
