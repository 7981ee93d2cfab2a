#pragma once

namespace quorvex {

// Long loops call Pump() after every row or round so the window can repaint and the
// player can press Stop. The answer is whether a stop has been requested since the
// loop started; loops that cannot be stopped ignore it.
class Yield {
  public:
    virtual ~Yield() = default;
    virtual bool Pump() = 0;

    // Called from inside a running SQL statement (see StatementPump). The connection is
    // in use meanwhile, so nothing the event loop runs may touch it: the window repaints
    // and takes the Stop click here, and holds other input back until the statement ends.
    // The answer is Pump()'s: whether a stop has been requested.
    virtual bool PumpWithinStatement() { return false; }
};

// For callers without an event loop: never stops.
class NoYield final : public Yield {
  public:
    bool Pump() override { return false; }
};

}  // namespace quorvex
