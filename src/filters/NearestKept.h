#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "filters/IssueConditions.h"
#include "model/Numbers.h"

namespace quorvex {

// The tickets of 35 numbers the run of the issue keeps that change the fewest numbers of a
// given ticket: what a player would have to change for the conditions to let it through.
struct NearestKept {
    int changed = 0;         // numbers changed; 0 when the ticket itself is kept
    std::int64_t count = 0;  // tickets kept with that many changed; 0 when the run keeps none
    std::vector<CompactTicket> first;  // the lowest of them, ascending
};

inline constexpr std::size_t kListedNearest = 10;

// Looks one change away first, then two, and so on: a hundred thousand tickets lie within
// three changes, so usual settings answer from those.
NearestKept FindNearestKept(const IssueConditions& conditions, const CompactTicket& ticket,
                            std::size_t listed = kListedNearest);

}  // namespace quorvex
