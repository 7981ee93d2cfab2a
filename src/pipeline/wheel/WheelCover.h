#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Numbers.h"
#include "seams/Yield.h"

namespace quorvex {

// The greedy 保N型 wheel over tickets in their order, N in 1..7. Result per ticket: N when
// kept, -1 when it shares at least N numbers with an earlier kept ticket, 0 when a stop
// came before it was decided. A ticket is kept exactly when it shares fewer than N numbers
// with every earlier kept ticket, so one pass with the set of the N-number subsets already
// covered decides every ticket. The stop is looked at when the next ticket would be kept;
// the tickets after it that an earlier kept ticket covers are still dropped.
std::vector<std::int16_t> GreedyWheel(const std::vector<CompactTicket>& tickets, int N,
                                      Yield& yield);

}  // namespace quorvex
