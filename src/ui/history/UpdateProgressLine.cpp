/*
 * Shows either a busy bar with the fetching text, or a bar and label showing how many draws are
 * stored. ShowFetching resets the throttle timer, so the first ShowStored after a fetch always
 * paints.
 */
#include "ui/history/UpdateProgressLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "history/UpdateMessages.h"

namespace quorvex {

namespace {

constexpr qint64 kShowIntervalMs = 25;

}  // namespace

UpdateProgressLine::UpdateProgressLine(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("UpdateProgressLine"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_, 2);
    layout->addWidget(label_, 3);
    bar_->setTextVisible(false);
}

void UpdateProgressLine::ShowFetching() {
    bar_->setRange(0, 0);  // a busy bar: the length of a fetch is not known
    label_->setText(QString::fromUtf8(kFetchingUpdateText));
    sinceShown_.invalidate();
}

void UpdateProgressLine::ShowStored(const StoreDrawsProgress& progress) {
    const bool last = progress.stored == progress.total;
    // Repaints are throttled to one per 25 ms, except the last draw. For example, 3 of 100
    // arriving 10 ms after the last shown report is skipped, while 100 of 100 always shows.
    if (!last && sinceShown_.isValid() && sinceShown_.elapsed() < kShowIntervalMs) return;
    sinceShown_.start();
    bar_->setRange(0, progress.total);
    bar_->setValue(progress.stored);
    label_->setText(QString::fromStdString(StoreProgressText(progress)));
}

}  // namespace quorvex
