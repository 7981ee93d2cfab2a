#include "pipeline/PickPanel.h"

#include "pipeline/CountCombinations.h"

namespace quorvex {

std::int32_t PickPanel::TicketCount() const {
    const std::int32_t bankers = BankerCount();
    return CountCombinations(PickedCount() + bankers, kTicketSize, bankers);
}

std::vector<int> PickPanel::NumbersIn(PickState state) const {
    std::vector<int> numbers;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (states_[n - 1] == state) numbers.push_back(n);
    }
    return numbers;
}

std::int32_t PickPanel::Count(PickState state) const {
    std::int32_t count = 0;
    for (PickState s : states_) count += s == state ? 1 : 0;
    return count;
}

}  // namespace quorvex
