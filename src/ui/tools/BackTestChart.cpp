/*
 * Plots a back test as one point per draw: x is the draw's position in the result from 1 on, and y
 * is 1 when the draw passes all the ticked conditions and 0 otherwise. Two scatter series, green
 * and red, share both axes. ShowResult replaces the points and keeps the draws' issues in issues_,
 * which ShowPointTip reads through the hovered point's x to name the issue.
 */
#include "ui/tools/BackTestChart.h"

#include <QCategoryAxis>
#include <QCursor>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

constexpr double kFailedLine = 0;
constexpr double kPassedLine = 1;
constexpr double kMarkerSize = 7;
constexpr int kChartMargin = 4;
constexpr double kMostTicks = 10;

// Ticks on whole draws: 1, 2 or 5 times a power of ten, at most ten of them.
double TickStep(double draws) {
    // The first of 1, 2, 5, 10, 20, … giving ten ticks or fewer: 37 draws give 5 (7.4 ticks), 130
    // give 20 (6.5 ticks). ShowResult always passes at least 1.
    for (double power = 1;; power *= 10)
        for (double step : {power, 2 * power, 5 * power})
            if (draws / step <= kMostTicks) return step;
}

}  // namespace

BackTestChart::BackTestChart(QWidget* parent)
    : QChartView(parent),
      passed_(new QScatterSeries()),
      failed_(new QScatterSeries()),
      drawAxis_(new QValueAxis()),
      verdictAxis_(new QCategoryAxis()) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(QStringLiteral("各期开奖号码是否通过全部已勾选的条件"));
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart()->legend()->hide();

    passed_->setName(QStringLiteral("通过"));
    passed_->setColor(QColor(0, 160, 0));
    failed_->setName(QStringLiteral("未通过"));
    failed_->setColor(QColor(220, 0, 0));
    for (QScatterSeries* series : {passed_, failed_}) {
        series->setMarkerSize(kMarkerSize);
        series->setBorderColor(series->color());
        chart()->addSeries(series);
        connect(series, &QScatterSeries::hovered, this, &BackTestChart::ShowPointTip);
    }

    drawAxis_->setTitleText(QStringLiteral("回测的各期（由远及近）"));
    drawAxis_->setLabelFormat(QStringLiteral("%d"));
    // Each label stands on its line.
    verdictAxis_->append(QStringLiteral("未通过"), kFailedLine);
    verdictAxis_->append(QStringLiteral("通过"), kPassedLine);
    // Half a unit beyond each line keeps the markers off the plot's edges.
    verdictAxis_->setRange(kFailedLine - 0.5, kPassedLine + 0.5);
    verdictAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart()->addAxis(drawAxis_, Qt::AlignBottom);
    chart()->addAxis(verdictAxis_, Qt::AlignLeft);
    for (QScatterSeries* series : {passed_, failed_}) {
        series->attachAxis(drawAxis_);
        series->attachAxis(verdictAxis_);
    }
    // Dynamic ticks anchored at 1 fall on whole draw positions; the starting range shows the
    // single position 1 until a result arrives.
    drawAxis_->setTickType(QValueAxis::TicksDynamic);
    drawAxis_->setTickAnchor(1);
    drawAxis_->setRange(0.5, 1.5);
    drawAxis_->setTickInterval(1);
}

void BackTestChart::ShowResult(const BackTestResult& result) {
    QList<QPointF> passed;
    QList<QPointF> failed;
    issues_.clear();
    for (const BackTestResult::Draw& draw : result.draws) {
        issues_.push_back(draw.measured.issue);
        // Taken after the push, so the first draw stands at 1 and matches issues_[x - 1].
        const double x = static_cast<double>(issues_.size());
        if (draw.PassesAllTicked())
            passed.append(QPointF(x, kPassedLine));
        else
            failed.append(QPointF(x, kFailedLine));
    }
    passed_->replace(passed);
    failed_->replace(failed);
    // An empty result still keeps a range of 0.5 to 1.5 and a tick step of 1.
    const double count = std::max<double>(1.0, static_cast<double>(issues_.size()));
    drawAxis_->setRange(0.5, count + 0.5);
    drawAxis_->setTickInterval(TickStep(count));
}

void BackTestChart::ShowPointTip(const QPointF& point, bool state) {
    // The hovered point's x is rounded to its position; a position outside 1 to the number of
    // issues, or the pointer leaving (state false), hides the tip.
    const auto position = static_cast<std::size_t>(std::lround(point.x()));
    if (!state || position < 1 || position > issues_.size()) {
        QToolTip::hideText();
        return;
    }
    const QString verdict =
        point.y() == kPassedLine ? QStringLiteral("通过") : QStringLiteral("未通过");
    QToolTip::showText(QCursor::pos(),
                       QStringLiteral("第%1期 %2").arg(issues_[position - 1]).arg(verdict), this);
}

}  // namespace quorvex
