#pragma once

#include <QElapsedTimer>

#include "seams/Yield.h"

namespace quorvex {

// Lets the window repaint and take the Stop click during long loops. Pumping the event loop
// after every one of millions of rows would dominate the loop, so it is pumped at most once
// per interval; the stop flag is read on every call.
class QtYield final : public Yield {
  public:
    static constexpr qint64 kPumpIntervalMs = 30;

    explicit QtYield(const bool& stopRequested) : stopRequested_(stopRequested) {}

    bool Pump() override;

  private:
    const bool& stopRequested_;
    QElapsedTimer sincePump_;
};

}  // namespace quorvex
