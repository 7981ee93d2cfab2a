#include "ui/tools/WheelReportChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QValueAxis>

#include <cmath>

namespace quorvex {
namespace {

constexpr int kChartMargin = 4;
// Of a category's room, so that a label as wide as "100.0%" fits over its bar.
constexpr qreal kBarWidth = 0.85;
// Room above a full bar for its label; the ticks stop at 100.
constexpr qreal kTopShare = 112;
constexpr qreal kShareTick = 20;

// Percent with one decimal, as the bar's label shows it.
double SharePercent(double share) {
    return std::round(1000.0 * share) / 10;
}

QList<qreal> Shares(const BestMatchCounts& counts) {
    QList<qreal> shares;
    for (int k = kTicketSize; k >= kLowestReportedMatch; --k)
        shares << SharePercent(counts.Share(k));
    return shares;
}

}  // namespace

WheelReportChart::WheelReportChart(QWidget* parent)
    : QChartView(parent),
      pickShares_(new QBarSet(QStringLiteral("选号之内"))),
      allShares_(new QBarSet(QStringLiteral("35选7"))) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(QStringLiteral("至少中N个号码的开奖号码所占的比例"));
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart()->legend()->setAlignment(Qt::AlignBottom);

    pickShares_->setColor(QColor(0, 128, 0));
    allShares_->setColor(QColor(30, 90, 200));
    auto* series = new QBarSeries();
    series->append(pickShares_);
    series->append(allShares_);
    pickShares_->setLabelColor(Qt::black);
    allShares_->setLabelColor(Qt::black);
    series->setBarWidth(kBarWidth);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value%"));
    chart()->addSeries(series);

    auto* matches = new QBarCategoryAxis();
    // Short, so that a small window still shows them whole; the table spells them out.
    matches->append(QStringLiteral("7个"));
    for (int k = kTicketSize - 1; k >= kLowestReportedMatch; --k)
        matches->append(QStringLiteral("≥%1个").arg(k));
    auto* shares = new QValueAxis();
    shares->setRange(0, kTopShare);
    shares->setTickType(QValueAxis::TicksDynamic);
    shares->setTickAnchor(0);
    shares->setTickInterval(kShareTick);
    shares->setLabelFormat(QStringLiteral("%d"));
    shares->setTitleText(QStringLiteral("占比(%)"));
    chart()->addAxis(matches, Qt::AlignBottom);
    chart()->addAxis(shares, Qt::AlignLeft);
    series->attachAxis(matches);
    series->attachAxis(shares);
    Clear();
}

void WheelReportChart::ShowMatches(const BestMatches& matches) {
    pickShares_->remove(0, pickShares_->count());
    allShares_->remove(0, allShares_->count());
    pickShares_->append(Shares(matches.pickDraws));
    allShares_->append(Shares(matches.allDraws));
}

void WheelReportChart::Clear() {
    ShowMatches({});
}

}  // namespace quorvex
