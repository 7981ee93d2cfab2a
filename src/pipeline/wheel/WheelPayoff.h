#pragma once

#include <cstdint>
#include <string>

namespace quorvex {

// What a 保N型 wheel promises and costs: some ticket matches N basic numbers or more whenever
// the draw's seven basic numbers are one of the tickets the conditions left before the wheel,
// which happens in their share of all 6,724,520 draws.
struct WheelPayoff {
    int N = 0;
    std::int64_t filteredTickets = 0;  // the pick's tickets the ticked conditions keep
    std::int64_t wheelTickets = 0;
    double ticketPrice = 0;

    double Chance() const;
};

// The payoff in plain words, one paragraph.
std::string WheelPayoffText(const WheelPayoff& payoff);

}  // namespace quorvex
