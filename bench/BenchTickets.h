#pragma once

#include <array>

#include "model/Numbers.h"

namespace quorvex::bench {

// Steps ticket on to the next ticket of 1..35 in ascending order: raises the rightmost number
// that can still go up and restarts the ones after it just above it. False, with the ticket
// left as it was, after the last one (29..35).
template <typename Number>
bool NextTicket(std::array<Number, kTicketSize>& ticket) {
    int i = kTicketSize - 1;
    while (i >= 0 && ticket[i] == kHighestNumber - (kTicketSize - 1 - i)) --i;
    if (i < 0) return false;
    ++ticket[i];
    for (int j = i + 1; j < kTicketSize; ++j) ticket[j] = static_cast<Number>(ticket[j - 1] + 1);
    return true;
}

}  // namespace quorvex::bench
