#pragma once

#include <cstdint>
#include <string>

namespace quorvex {

// A 95% interval for the share behind `passed` of `draws` (Wilson's score interval, sound
// for a few dozen draws and for shares near 0 or 1).
struct ShareInterval {
    double low = 0;
    double high = 1;
};
ShareInterval WilsonInterval95(int passed, int draws);

// Whether the ticked conditions beat chance on the history: a set of tickets chosen at random
// holds the next draw as often as the share of the pick it keeps, so conditions with an edge
// let a larger share of the past draws through than the share of the tickets they keep.
struct ConditionEdge {
    std::int64_t keptTickets = 0;
    std::int64_t pickTickets = 0;
    int drawsPassed = 0;
    int draws = 0;
    bool wholeGame = false;  // the pick is every ticket of 35

    double KeptShare() const;
    double PassedShare() const;
    ShareInterval Interval() const { return WilsonInterval95(drawsPassed, draws); }
};

// The edge in plain words, one paragraph.
std::string EdgeVerdict(const ConditionEdge& edge);

}  // namespace quorvex
