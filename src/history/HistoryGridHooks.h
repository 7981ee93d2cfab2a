#pragma once

namespace quorvex {

enum class HistoryGridMode { Chart = 0, Record = 1 };

// What the history core needs from the history page's grid; the window implements it.
// The core calls these on its failure paths too, where it promises not to throw, so an
// implementation must not throw.
class HistoryGridHooks {
  public:
    virtual ~HistoryGridHooks() = default;

    // Re-read the grid's source, so the grid holds no pending row of 历史记录 while the
    // core writes the table, and shows the written row afterwards.
    virtual void ReloadHistoryGrid() = 0;
    // Bind the grid to the mode's source and style it (record mode re-reads 历史记录).
    virtual void ShowHistoryGrid(HistoryGridMode mode) = 0;
    // The grid stays untouchable while an update saves draws.
    virtual void SetHistoryGridEnabled(bool enabled) = 0;
};

// For callers without a window (tools, benchmarks): there is no grid to keep in step.
class NoHistoryGrid final : public HistoryGridHooks {
  public:
    void ReloadHistoryGrid() override {}
    void ShowHistoryGrid(HistoryGridMode) override {}
    void SetHistoryGridEnabled(bool) override {}
};

}  // namespace quorvex
