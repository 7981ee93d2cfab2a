#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Numbers.h"

namespace quorvex {

enum class PickState { Unpicked, Picked, Banker };

// The player's pick of numbers and bankers for ticket generation, with the low-chance flags
// of the analysis. Held in memory by the main window; never stored.
class PickPanel {
  public:
    // Which state a click on an unpicked number gives (the options "选取号码" / "选取胆码").
    PickState mode = PickState::Picked;

    // n in 1..35.
    PickState State(int n) const { return states_[n - 1]; }
    void SetState(int n, PickState state) { states_[n - 1] = state; }
    bool LowChance(int n) const { return lowChance_[n - 1]; }
    void SetLowChance(int n, bool flagged) { lowChance_[n - 1] = flagged; }

    // Ascending.
    std::vector<int> PickedNumbers() const { return NumbersIn(PickState::Picked); }
    std::vector<int> BankerNumbers() const { return NumbersIn(PickState::Banker); }
    std::int32_t PickedCount() const { return Count(PickState::Picked); }
    std::int32_t BankerCount() const { return Count(PickState::Banker); }
    // CountCombinations(picked + bankers, 7, bankers).
    std::int32_t TicketCount() const;

  private:
    std::vector<int> NumbersIn(PickState state) const;
    std::int32_t Count(PickState state) const;

    std::array<PickState, kHighestNumber> states_{};
    std::array<bool, kHighestNumber> lowChance_{};
};

}  // namespace quorvex
