#include "pipeline/wheel/WheelCover.h"

#include <algorithm>

#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

namespace {

// Every ticket seven ascending numbers 1..35: one pass with the covered subsets.
std::vector<std::int16_t> SubsetWheel(const std::vector<CompactTicket>& tickets, int N,
                                      Yield& yield) {
    CoveredSubsets covered(N);
    std::vector<std::int16_t> marks(tickets.size(), 0);
    bool stop = false;
    bool keeping = true;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        if (covered.Covers(tickets[t])) {
            marks[t] = -1;
        } else if (keeping && !stop) {
            marks[t] = static_cast<std::int16_t>(N);
            covered.Mark(tickets[t]);
        } else {
            keeping = false;
        }
        stop = yield.Pump() || stop;
    }
    return marks;
}

// Any rows at all (numbers repeated within a row, out of range, unordered): the wheel as
// written, scanning the later rows for each kept ticket.
std::vector<std::int16_t> ScanningWheel(const std::vector<CompactTicket>& tickets, int N,
                                        Yield& yield) {
    std::vector<std::int16_t> marks(tickets.size(), 0);
    std::size_t current = 0;
    bool stop = false;
    while (current < tickets.size()) {
        marks[current] = static_cast<std::int16_t>(N);
        std::array<bool, 256> covered{};
        for (std::uint8_t number : tickets[current])
            covered[number] = number >= kLowestNumber && number <= kHighestNumber;
        for (std::size_t later = current + 1; later < tickets.size(); ++later) {
            int shared = 0;
            for (std::uint8_t number : tickets[later]) shared += covered[number] ? 1 : 0;
            if (shared >= N) marks[later] = -1;
            stop = yield.Pump() || stop;
        }
        while (current < tickets.size() && marks[current] != 0) ++current;
        stop = yield.Pump() || stop;
        if (stop) break;
    }
    return marks;
}

}  // namespace

std::vector<std::int16_t> GreedyWheel(const std::vector<CompactTicket>& tickets, int N,
                                      Yield& yield) {
    // The look at every ticket serves the window as the wheels do; a stop is theirs to take.
    const bool allProper = std::all_of(tickets.begin(), tickets.end(), [&](const CompactTicket& t) {
        yield.Pump();
        return IsProperTicket(t);
    });
    return allProper ? SubsetWheel(tickets, N, yield) : ScanningWheel(tickets, N, yield);
}

}  // namespace quorvex
