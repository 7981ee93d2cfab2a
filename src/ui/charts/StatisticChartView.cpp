#include "ui/charts/StatisticChartView.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QHelpEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cstdlib>

namespace quorvex {
namespace {

constexpr int kCategoryLabelPointSize = 8;
// Rotated labels stand side by side; this much room keeps neighbours apart.
constexpr int kLabelGapPixels = 3;
constexpr int kChartMargin = 6;
// About this many steps between the value axis's ticks.
constexpr int kValueSteps = 8;
constexpr qreal kBarWidth = 0.7;  // of a category's width
// How near the pointer has to come to a line's dot, in pixels either way.
constexpr int kDotReach = 8;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

StatisticChartView::StatisticChartView(QWidget* parent)
    : QChartView(parent), valueAxis_(new QValueAxis()), categoryAxis_(new QCategoryAxis()) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    QFont titleFont = chart()->titleFont();
    titleFont.setPointSize(11);
    titleFont.setBold(true);
    chart()->setTitleFont(titleFont);
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));

    valueAxis_->setLabelFormat(QStringLiteral("%d"));
    chart()->addAxis(valueAxis_, Qt::AlignLeft);
    categoryAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categoryAxis_->setGridLineVisible(false);
    QFont labelFont = categoryAxis_->labelsFont();
    labelFont.setPointSize(kCategoryLabelPointSize);
    categoryAxis_->setLabelsFont(labelFont);
    chart()->addAxis(categoryAxis_, Qt::AlignBottom);
    // The tip follows the pointer from point to point without a button held.
    viewport()->setMouseTracking(true);
}

void StatisticChartView::ShowData(const ChartData& data) {
    data_ = data;
    type_ = data.type;
    chart()->setTitle(FromUtf8(data.title));
    labelStep_ = LabelStep();
    Render();
}

void StatisticChartView::SetType(ChartType type) {
    type_ = type;
    Render();
}

QString StatisticChartView::Title() const {
    return chart()->title();
}

QList<QAbstractSeries*> StatisticChartView::Series() const {
    return chart()->series();
}

void StatisticChartView::ReserveBottom(int pixels) {
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, pixels));
}

void StatisticChartView::Render() {
    chart()->removeAllSeries();
    AddValueSeries();
    FitValueAxis();
    LabelCategories();
    for (QAbstractSeries* series : chart()->series()) {
        series->attachAxis(valueAxis_);
        series->attachAxis(categoryAxis_);
    }
}

void StatisticChartView::AddValueSeries() {
    if (type_ == ChartType::Bar) {
        // A bar set has no empty entries; an empty value is drawn as no bar at all.
        auto* values = new QBarSet(QString());
        for (const ChartRow& row : data_.rows) values->append(row.value.value_or(0));
        auto* bars = new QBarSeries();
        bars->append(values);
        bars->setBarWidth(kBarWidth);
        chart()->addSeries(bars);
        return;
    }
    // An empty value breaks the line rather than dragging it to zero.
    const QPen pen = QPen(QColor(32, 80, 192), 2);
    QLineSeries* segment = nullptr;
    for (int i = 0; i < static_cast<int>(data_.rows.size()); ++i) {
        if (!data_.rows[i].value) {
            segment = nullptr;
            continue;
        }
        if (!segment) {
            segment = new QLineSeries();
            segment->setPen(pen);
            segment->setPointsVisible(true);
            chart()->addSeries(segment);
        }
        segment->append(i, *data_.rows[i].value);
    }
}

void StatisticChartView::FitValueAxis() {
    int low = 0;
    int high = 1;
    for (const ChartRow& row : data_.rows) {
        if (!row.value) continue;
        low = std::min(low, *row.value);
        high = std::max(high, *row.value);
    }
    // Whole steps of 1, 2 or 5 times a power of ten, so every tick is a whole number.
    const double rough = (high - low) / static_cast<double>(kValueSteps);
    int step = 1;
    for (int power = 1; step < rough; power *= 10) {
        for (int factor : {1, 2, 5}) {
            step = factor * power;
            if (step >= rough) break;
        }
    }
    const int bottom = low < 0 ? -((-low + step - 1) / step) * step : 0;
    const int top = (high + step - 1) / step * step;
    valueAxis_->setTickType(QValueAxis::TicksDynamic);
    valueAxis_->setTickAnchor(0);
    valueAxis_->setTickInterval(step);
    valueAxis_->setRange(bottom, top);
}

void StatisticChartView::LabelCategories() {
    // Every category keeps its place; only labels that would crowd each other are left out.
    for (const QString& label : categoryAxis_->categoriesLabels()) categoryAxis_->remove(label);
    const int count = static_cast<int>(data_.rows.size());
    categoryAxis_->setRange(-0.5, std::max(count, 1) - 0.5);
    categoryAxis_->setStartValue(-0.5);
    // Upright labels stand one font height apart, which is the pitch LabelStep counts with;
    // lying flat, the 35 number labels were cut to "..." in a restored window.
    categoryAxis_->setLabelsAngle(-90);
    for (int i = 0; i < count; ++i) {
        const std::string& label = data_.rows[i].label;
        if (!label.empty() && (count - 1 - i) % labelStep_ == 0)
            categoryAxis_->append(FromUtf8(label), i);
    }
}

int StatisticChartView::LabelStep() const {
    const int count = static_cast<int>(data_.rows.size());
    if (count == 0) return 1;
    QFont labelFont = font();
    labelFont.setPointSize(kCategoryLabelPointSize);
    const int pitch = QFontMetrics(labelFont).height() + kLabelGapPixels;
    // The value axis and the margins take a part of the width.
    const int plotWidth = std::max(1, width() - 80);
    return std::max(1, (count * pitch + plotWidth - 1) / plotWidth);
}

QPoint StatisticChartView::ToViewport(QPointF value) const {
    QAbstractSeries* series = chart()->series().isEmpty() ? nullptr : chart()->series().front();
    return mapFromScene(chart()->mapToScene(chart()->mapToPosition(value, series)));
}

std::optional<StatisticChartView::PointUnder> StatisticChartView::PointAt(QPoint at) const {
    const QRect plot = mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
    if (!plot.contains(at) || chart()->series().isEmpty()) return std::nullopt;
    std::optional<PointUnder> nearest;
    int nearestDistance = 2 * kDotReach;
    for (int row = 0; row < static_cast<int>(data_.rows.size()); ++row) {
        const ChartRow& point = data_.rows[row];
        if (point.label.empty()) continue;
        if (type_ == ChartType::Bar) {
            // The whole column answers, so that a short or a zero bar can be pointed at too.
            const int left = ToViewport(QPointF(row - kBarWidth / 2, 0)).x();
            const int right = ToViewport(QPointF(row + kBarWidth / 2, 0)).x();
            if (at.x() >= left && at.x() <= right)
                return PointUnder{row,
                                  QRect(QPoint(left, plot.top()), QPoint(right, plot.bottom()))};
            continue;
        }
        if (!point.value) continue;
        const QPoint dot = ToViewport(QPointF(row, *point.value));
        const QPoint offset = at - dot;
        if (std::abs(offset.x()) > kDotReach || std::abs(offset.y()) > kDotReach) continue;
        if (offset.manhattanLength() >= nearestDistance) continue;
        nearestDistance = offset.manhattanLength();
        const QPoint reach(kDotReach, kDotReach);
        nearest = PointUnder{row, QRect(dot - reach, dot + reach)};
    }
    return nearest;
}

bool StatisticChartView::ShowPointTip(QPoint at, QPoint global) {
    const std::optional<PointUnder> under = PointAt(at);
    if (!under) return false;
    const ChartRow& point = data_.rows[under->row];
    const QString value = point.value ? QString::number(*point.value) : QStringLiteral("-");
    // The tip goes once the pointer leaves the point's area.
    QToolTip::showText(global, FromUtf8(point.label) + QStringLiteral("  ") + value, viewport(),
                       under->area);
    return true;
}

bool StatisticChartView::viewportEvent(QEvent* event) {
    // The scene would hide every tip here, since none of its items has one.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (ShowPointTip(help->pos(), help->globalPos())) return true;
    }
    return QChartView::viewportEvent(event);
}

void StatisticChartView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    ShowPointTip(event->position().toPoint(), event->globalPosition().toPoint());
}

void StatisticChartView::mouseReleaseEvent(QMouseEvent* event) {
    QChartView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

void StatisticChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    const int step = LabelStep();
    if (step == labelStep_) return;
    labelStep_ = step;
    // Only the labels depend on the width; the series stay as they are.
    if (!data_.rows.empty()) LabelCategories();
}

}  // namespace quorvex
