/*
 * Draws one bar per prize level whose height is the percentage of the next draw's outcomes in
 * which at least one ticket wins that level or better, each bar labelled upright with its value.
 * The constructor builds a single bar set, a category axis of level names and a percent value
 * axis, wires them into one series, and ends cleared. ShowOdds refills all three from a
 * TicketOdds, and Clear empties them again.
 */
#include "ui/tools/OddsChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QValueAxis>

#include <algorithm>

namespace quorvex {
namespace {

constexpr int kChartMargin = 4;
constexpr qreal kBarWidth = 0.7;
// Room above the tallest bar for its upright label.
constexpr qreal kHeadroom = 1.6;

}  // namespace

OddsChart::OddsChart(QWidget* parent)
    : QChartView(parent),
      chances_(new QBarSet(QStringLiteral("至少一注中该奖级或更好"))),
      levels_(new QBarCategoryAxis()),
      percent_(new QValueAxis()) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(QStringLiteral("下一期至少中一注的机会"));
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart()->legend()->setAlignment(Qt::AlignBottom);

    chances_->setColor(QColor(200, 60, 30));
    chances_->setLabelColor(Qt::black);
    auto* series = new QBarSeries();
    series->append(chances_);
    series->setBarWidth(kBarWidth);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value%"));
    // Bar labels keep up to three significant digits of the percentage.
    series->setLabelsPrecision(3);
    // Upright labels, so that the long ones of small chances do not run into their neighbours.
    series->setLabelsAngle(-90);
    chart()->addSeries(series);

    // A narrow chart still shows the levels' names whole.
    levels_->setTruncateLabels(false);
    // Axis ticks also use three significant digits, matching the bar labels.
    percent_->setLabelFormat(QStringLiteral("%.3g"));
    percent_->setTitleText(QStringLiteral("机会(%)"));
    chart()->addAxis(levels_, Qt::AlignBottom);
    chart()->addAxis(percent_, Qt::AlignLeft);
    series->attachAxis(levels_);
    series->attachAxis(percent_);
    // The chart starts empty, with a 0..1 range, so the axis has a span before any odds arrive.
    Clear();
}

void OddsChart::ShowOdds(const TicketOdds& odds) {
    // Old bars and level names go first, so each call shows only this TicketOdds.
    chances_->remove(0, chances_->count());
    levels_->clear();
    qreal highest = 0;
    for (const LevelOdds& level : odds.levels) {
        // With 1,000 winning outcomes of 200,000, the bar is 0.5 (%). Zero outcomes give 0 rather
        // than a division by zero.
        const qreal percent = odds.outcomes > 0
                                  ? 100.0 * static_cast<qreal>(level.winningOutcomes) /
                                        static_cast<qreal>(odds.outcomes)
                                  : 0;
        levels_->append(QString::fromStdString(level.name));
        chances_->append(percent);
        highest = std::max(highest, percent);
    }
    // The top is 1.6 times the tallest bar, at most 150. A tallest bar of 40 gives 64, and one of
    // 100 gives 150. With all bars at zero the range stays 0..1, so it never collapses to nothing.
    // applyNiceNumbers may then round the ends outward.
    percent_->setRange(0, highest > 0 ? std::min<qreal>(150, highest * kHeadroom) : 1);
    percent_->applyNiceNumbers();
}

void OddsChart::Clear() {
    chances_->remove(0, chances_->count());
    levels_->clear();
    percent_->setRange(0, 1);
}

}  // namespace quorvex
