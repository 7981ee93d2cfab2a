#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

#include "seams/StepHost.h"
#include "seams/Yield.h"

class QWidget;

namespace quorvex {

// Lets the window repaint and take the Stop click during long loops. Pumping the event loop
// after every one of millions of rows would dominate the loop, and so would reading the clock
// every row: the clock is read every so many calls, a stride fitted to how fast the calls come,
// and the loop is pumped at most once per interval. The running step's stop is read on every
// call; between steps there is none to report.
// A stride fitted to one loop is not carried into the next: once the window's own event loop
// has run between them, the next loop starts from reading the clock on every call.
class QtYield final : public QObject, public Yield {
  public:
    static constexpr qint64 kPumpIntervalMs = 30;

    QtYield() = default;
    ~QtYield() override;

    // A long step of the window begins: Pump() reports its stop from now on, and stopControl
    // (none: the step has no Stop) is the one control that takes clicks while a statement is
    // paused. A step begun within another's yield is served until it ends, then the other.
    void BeginStep(StepStop& stop, QWidget* stopControl);
    // The step has ended: its stop is no longer reported, and the input held back during
    // its statements is handed to the window, in the order it came.
    void EndStep();
    // Whether a step of the window runs (between its runner's start and end): the window's one
    // busy state, whatever page the step belongs to.
    bool StepRunning() const { return !steps_.empty(); }
    // The Stop of the running step, as the window's Stop controls ask for it.
    bool StopRequested() const { return !steps_.empty() && steps_.back().stop->Requested(); }
    void RequestStop() {
        if (!steps_.empty()) steps_.back().stop->Request();
    }

    bool Pump() override;
    bool PumpWithinStatement() override;

    // Hands the input held back during statements to the window, in the order it came: at
    // the end of a step, or earlier once the step's statements are over.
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

    struct RunningStep {
        StepStop* stop;
        QPointer<QWidget> stopControl;
    };
    std::vector<RunningStep> steps_;
    QElapsedTimer sincePump_;
    QElapsedTimer sinceClockRead_;
    int stride_ = 1;
    int callsSinceClockRead_ = 0;
    bool serving_ = false;
    bool loopMarkPosted_ = false;

    struct HeldInput {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<HeldInput> held_;
};

}  // namespace quorvex
