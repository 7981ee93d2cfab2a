#pragma once

#include "seams/StepHost.h"
#include "ui/QtYield.h"

namespace quorvex {

// The window's side of a step that shows its busy state itself, or none, and offers no Stop:
// the window is served while its statements run, and the input held back meanwhile is handed
// on at its end.
class WindowStep final : public StepHost {
  public:
    explicit WindowStep(QtYield& yield) : yield_(yield) {}

    void BeginStep(StepStop& stop) override { yield_.BeginStep(stop, nullptr); }
    void EndStep() override { yield_.EndStep(); }

  private:
    QtYield& yield_;
};

}  // namespace quorvex
