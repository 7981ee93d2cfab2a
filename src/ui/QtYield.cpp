#include "ui/QtYield.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace quorvex {

namespace {

// Clock reads aimed at within one interval, and the longest stride between two reads.
constexpr qint64 kReadsPerInterval = 4;
constexpr int kLongestStride = 4096;

const QEvent::Type kLoopMark = static_cast<QEvent::Type>(QEvent::registerEventType());

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

bool Within(const QWidget* outer, const QWidget* widget) {
    return outer != nullptr && (outer == widget || outer->isAncestorOf(widget));
}

}  // namespace

QtYield::~QtYield() = default;

void QtYield::BeginStep(StepStop& stop, QWidget* stopControl) {
    steps_.push_back({&stop, stopControl});
}

void QtYield::EndStep() {
    steps_.pop_back();
    ReleaseHeldInput();
}

bool QtYield::Pump() {
    // Outside a statement at last: input held back inside the one before is handed on now,
    // not once the loop's stride and interval come round.
    if (!held_.empty() || (++callsSinceClockRead_ >= stride_ && IntervalPassed())) {
        ReleaseHeldInput();
        Serve();
    }
    return StopRequested();
}

bool QtYield::PumpWithinStatement() {
    // Called every few microseconds of engine work: the clock costs little beside it.
    if (sincePump_.isValid() && sincePump_.elapsed() < kPumpIntervalMs) return StopRequested();
    qApp->installEventFilter(this);
    Serve();
    qApp->removeEventFilter(this);
    return StopRequested();
}

bool QtYield::IntervalPassed() {
    if (!sincePump_.isValid()) {
        sinceClockRead_.start();
        callsSinceClockRead_ = 0;
        return true;
    }
    // Fit the stride so that the clock is read a few times per interval, whatever a call
    // costs in the loop at hand.
    const qint64 elapsedNs = std::max<qint64>(sinceClockRead_.nsecsElapsed(), 1);
    const qint64 wantedNs = kPumpIntervalMs * 1000000 / kReadsPerInterval;
    const qint64 fitted = qint64{callsSinceClockRead_} * wantedNs / elapsedNs;
    stride_ = static_cast<int>(std::clamp<qint64>(fitted, 1, kLongestStride));
    sinceClockRead_.start();
    callsSinceClockRead_ = 0;
    if (stride_ > 1) PostLoopMark();
    return sincePump_.elapsed() >= kPumpIntervalMs;
}

void QtYield::Serve() {
    serving_ = true;
    QCoreApplication::processEvents();
    serving_ = false;
    sincePump_.start();
}

void QtYield::PostLoopMark() {
    if (loopMarkPosted_) return;
    loopMarkPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kLoopMark));
}

void QtYield::customEvent(QEvent* event) {
    if (event->type() != kLoopMark) return;
    loopMarkPosted_ = false;
    if (serving_) return;
    // A loop of slow calls after a loop of quick ones would otherwise wait out the quick
    // loop's stride before it first looks at the clock, the window frozen meanwhile.
    stride_ = 1;
    callsSinceClockRead_ = 0;
}

void QtYield::ReleaseHeldInput() {
    std::vector<HeldInput> held;
    held.swap(held_);
    for (HeldInput& input : held)
        if (input.receiver) QCoreApplication::postEvent(input.receiver, input.event.release());
}

bool QtYield::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsUserInput(event->type()) || !receiver->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(receiver);
    // The Stop button and a box opened meanwhile (a refused close) stay usable; the rest of
    // the window may not run anything that reads the paused connection, so its input waits.
    const QWidget* stopControl = steps_.empty() ? nullptr : steps_.back().stopControl.data();
    if (Within(stopControl, widget) || Within(QApplication::activeModalWidget(), widget) ||
        Within(QApplication::activePopupWidget(), widget))
        return false;
    // Input a disabled control would ignore now is not handed to it once it is enabled again
    // (the step's buttons are, as the step ends): it goes, as it would have.
    if (!widget->isEnabled()) return true;
    held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

}  // namespace quorvex
