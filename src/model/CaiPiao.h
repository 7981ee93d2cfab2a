#pragma once

#include <array>
#include <cstdint>

#include "model/HistoryWindow.h"
#include "model/Numbers.h"
#include "seams/Yield.h"

namespace quorvex {

// Measures the seven numbers in row 0 of its copy of a HistoryWindow, alone or against
// the previous draws in the rows below. Assign HistoryRcord after filling row 0.
class CaiPiao {
  public:
    std::int32_t curQS = 0;     // the issue being evaluated
    std::int32_t beginBit = 0;  // start offset of the kill counts; callers set 1

    bool Ready() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }

    const HistoryWindow& HistoryRcord() const { return recentDraws_; }
    void SetHistoryRcord(const HistoryWindow& recentDraws);
    bool HistoryLoaded() const { return historyLoaded_; }

    // Kill count of number n for the issue curQS: how many of the 8988 formulas that named a
    // number of the previous draw (row 1) name n for curQS. -1 when n is outside 1..35.
    // Computed on the first read after HistoryRcord is assigned (yielding after every
    // formula) and kept until the next assignment; 0 while no history is assigned or
    // curQS <= 0.
    std::int32_t KillCOUNT(int n, Yield& yield);

    std::int32_t TemperatureN(std::int32_t loadedDraws) const;
    std::int32_t ChongHaoGeSu() const;
    std::int32_t ac() const;
    std::int32_t LinHaoGeSu() const;
    std::int32_t LianHaoGeSu() const;
    std::int32_t JiShu() const;
    std::int32_t KuaDu() const;
    std::int32_t HeZhi() const;

  private:
    static constexpr int kFormulaCount = 8988;

    TicketNumbers Measured() const { return recentDraws_.Row(0); }
    void ComputeKillCounts(Yield& yield);
    // The number 1..35 that formula i names for an issue; depends only on i + issue.
    static std::int32_t FormulaPick(std::int64_t i, IssueNo issue);

    HistoryWindow recentDraws_;
    bool ready_ = false;
    bool historyLoaded_ = false;
    std::array<std::int32_t, kHighestNumber> killCounts_{};
};

}  // namespace quorvex
