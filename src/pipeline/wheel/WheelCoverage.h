#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Numbers.h"
#include "pipeline/PickMasks.h"
#include "seams/Yield.h"

namespace quorvex {

// How well a set of tickets meets the draws of a range: for k = 3..7, atLeast[k] is the
// number of draws that some ticket matches in k numbers or more.
struct BestMatchCounts {
    std::int64_t draws = 0;
    std::array<std::int64_t, kTicketSize + 1> atLeast{};

    // The share 0..1 of the draws met in k numbers or more; 0 without draws.
    double Share(int k) const {
        return draws > 0 ? static_cast<double>(atLeast[k]) / static_cast<double>(draws) : 0.0;
    }
};

struct BestMatches {
    BestMatchCounts pickDraws;  // the draws that are tickets of the pick
    BestMatchCounts allDraws;   // every draw of seven numbers out of 35
};

inline constexpr int kLowestReportedMatch = 3;

// Every one of the 6,724,520 draws against the tickets (seven ascending numbers 1..35
// each) in one pass: the tickets mark their k-number subsets for k = 3..7 once, and the best
// match of a draw is the largest k for which one of its own k-number subsets is marked.
// nullopt after a stop.
std::optional<BestMatches> CountBestMatches(const std::vector<CompactTicket>& tickets,
                                            const PickMasks& pick, Yield& yield);

// The tickets that share fewer than N numbers with every kept ticket: the holes of a 保N型
// wheel over filtered. first holds up to the first listed of them, in filtered's order.
struct WheelHoles {
    std::int64_t count = 0;
    std::vector<CompactTicket> first;
};

inline constexpr std::size_t kListedHoles = 100;

WheelHoles FindHoles(const std::vector<CompactTicket>& kept,
                     const std::vector<CompactTicket>& filtered, int N,
                     std::size_t listed = kListedHoles);

}  // namespace quorvex
