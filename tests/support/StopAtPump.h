#pragma once

#include "seams/Yield.h"

namespace quorvex::testing {

// Answers "stop" from the given pump on (never when stopAt is 0), to stop a long step at a
// chosen point of its loop.
class StopAtPump final : public Yield {
  public:
    long stopAt = 0;
    long pumps = 0;
    bool Pump() override { return stopAt > 0 && ++pumps >= stopAt; }
};

}  // namespace quorvex::testing
