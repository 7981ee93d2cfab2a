#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

#include "seams/Yield.h"

class QWidget;

namespace quorvex {

// Lets the window repaint and take the Stop click during long loops. Pumping the event loop
// after every one of millions of rows would dominate the loop, and so would reading the clock
// every row: the clock is read every so many calls, a stride fitted to how fast the calls come,
// and the loop is pumped at most once per interval. The stop flag is read on every call.
// A stride fitted to one loop is not carried into the next: once the window's own event loop
// has run between them, the next loop starts from reading the clock on every call.
class QtYield final : public QObject, public Yield {
  public:
    static constexpr qint64 kPumpIntervalMs = 30;

    explicit QtYield(const bool& stopRequested) : stopRequested_(stopRequested) {}
    ~QtYield() override;

    // The one control that takes clicks while a statement is paused: the Stop button.
    void SetStopControl(QWidget* stop) { stopControl_ = stop; }

    bool Pump() override;
    bool PumpWithinStatement() override;

    // Hands the input held back during statements to the window, in the order it came.
    void ReleaseHeldInput();

    // True from a loop's first pump until the window's own event loop runs again: an event
    // handled meanwhile is handled in the middle of that loop.
    bool LoopRunning() const { return loopMarkPosted_; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    // The mark posted while a loop runs: delivered by a pump, the loop goes on; delivered by
    // the window's own event loop, the loop is over.
    void customEvent(QEvent* event) override;

  private:
    bool IntervalPassed();
    void Serve();
    void PostLoopMark();

    const bool& stopRequested_;
    QElapsedTimer sincePump_;
    QElapsedTimer sinceClockRead_;
    int stride_ = 1;
    int callsSinceClockRead_ = 0;
    bool serving_ = false;
    bool loopMarkPosted_ = false;
    QPointer<QWidget> stopControl_;

    struct HeldInput {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<HeldInput> held_;
};

}  // namespace quorvex
