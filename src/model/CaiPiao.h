#pragma once

#include <array>
#include <cstdint>

#include "model/HistoryWindow.h"

namespace quorvex {

// Measures the seven numbers in row 0 of its copy of a HistoryWindow, alone or against
// the previous draws in the rows below. Assign HistoryRcord after filling row 0.
class CaiPiao {
  public:
    std::int32_t curQS = 0;     // the issue being evaluated
    std::int32_t beginBit = 0;  // start offset of the kill counts; callers set 1

    bool Ready() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }

    const HistoryWindow& HistoryRcord() const { return window_; }
    void SetHistoryRcord(const HistoryWindow& window);
    bool HistoryLoaded() const { return historyLoaded_; }

    std::int32_t TemperatureN(std::int32_t loadedDraws) const;
    std::int32_t ChongHaoGeSu() const;
    std::int32_t ac() const;
    std::int32_t LinHaoGeSu() const;
    std::int32_t LianHaoGeSu() const;
    std::int32_t JiShu() const;
    std::int32_t KuaDu() const;
    std::int32_t HeZhi() const;

  private:
    TicketNumbers Measured() const { return window_.Row(0); }

    HistoryWindow window_;
    bool ready_ = false;
    bool historyLoaded_ = false;
};

}  // namespace quorvex
