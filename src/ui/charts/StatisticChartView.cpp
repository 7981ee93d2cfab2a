#include "ui/charts/StatisticChartView.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCursor>
#include <QLineSeries>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace quorvex {
namespace {

constexpr int kCategoryLabelPointSize = 8;
// Rotated labels stand side by side; this much room keeps neighbours apart.
constexpr int kLabelGapPixels = 3;
constexpr int kChartMargin = 6;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

StatisticChartView::StatisticChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    QFont titleFont = chart()->titleFont();
    titleFont.setPointSize(11);
    titleFont.setBold(true);
    chart()->setTitleFont(titleFont);
    chart()->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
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
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    AddValueSeries();
    AddValueAxis();
    AddCategoryAxis();
}

void StatisticChartView::AddValueSeries() {
    if (type_ == ChartType::Bar) {
        // A bar set has no empty entries; an empty value is drawn as no bar at all.
        auto* values = new QBarSet(QString());
        for (const ChartRow& row : data_.rows) values->append(row.value.value_or(0));
        auto* bars = new QBarSeries();
        bars->append(values);
        bars->setBarWidth(0.7);
        connect(bars, &QBarSeries::hovered, this, [this](bool entered, int index, QBarSet*) {
            if (entered) ShowPointTip(index);
        });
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
            connect(segment, &QLineSeries::hovered, this, [this](const QPointF& point, bool on) {
                if (on) ShowPointTip(static_cast<int>(std::lround(point.x())));
            });
            chart()->addSeries(segment);
        }
        segment->append(i, *data_.rows[i].value);
    }
}

void StatisticChartView::AddValueAxis() {
    int low = 0;
    int high = 1;
    for (const ChartRow& row : data_.rows) {
        if (!row.value) continue;
        low = std::min(low, *row.value);
        high = std::max(high, *row.value);
    }
    auto* axis = new QValueAxis();
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%d"));
    chart()->addAxis(axis, Qt::AlignLeft);
    for (QAbstractSeries* series : chart()->series()) series->attachAxis(axis);
}

void StatisticChartView::AddCategoryAxis() {
    // Every category keeps its place; only labels that would crowd each other are left out.
    auto* axis = new QCategoryAxis();
    const int count = static_cast<int>(data_.rows.size());
    axis->setRange(-0.5, std::max(count, 1) - 0.5);
    axis->setStartValue(-0.5);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineVisible(false);
    QFont labelFont = axis->labelsFont();
    labelFont.setPointSize(kCategoryLabelPointSize);
    axis->setLabelsFont(labelFont);
    if (count > 35) axis->setLabelsAngle(-90);
    for (int i = 0; i < count; ++i) {
        const std::string& label = data_.rows[i].label;
        if (!label.empty() && (count - 1 - i) % labelStep_ == 0) axis->append(FromUtf8(label), i);
    }
    chart()->addAxis(axis, Qt::AlignBottom);
    for (QAbstractSeries* series : chart()->series()) series->attachAxis(axis);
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

void StatisticChartView::ShowPointTip(int row) {
    if (row < 0 || row >= static_cast<int>(data_.rows.size())) return;
    const ChartRow& point = data_.rows[row];
    if (point.label.empty()) return;
    const QString value = point.value ? QString::number(*point.value) : QStringLiteral("-");
    QToolTip::showText(QCursor::pos(), FromUtf8(point.label) + QStringLiteral("  ") + value, this);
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
    if (!data_.rows.empty()) Render();
}

}  // namespace quorvex
