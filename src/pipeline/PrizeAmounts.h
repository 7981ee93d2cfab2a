#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/PrizeTable.h"

namespace quorvex {

// What one level of the prize table pays a ticket, in 元.
struct PrizeAmount {
    bool pool = false;  // paid from the pool: the sum changes from draw to draw
    std::optional<double>
        yuan;  // a fixed sum, or the player's estimate of a pool; nullopt: unknown
};

// The money side of the prize table, as the settings TicketPrice and PrizeAmounts give it.
struct PrizeMoney {
    double ticketPrice = 2;
    std::vector<PrizeAmount> amounts;  // one per level, in the table's order
    std::string fault;                 // empty when both settings were read
};

// Reads the price (a sum above 0) and the amounts ("name:sum", "name:奖池" or "name:奖池 sum",
// separated by commas) for the levels of the table. A faulty price gives the default 2 元, a
// faulty amount or one naming no level of the table leaves that level unknown, and fault
// says so in words for the player.
PrizeMoney ReadPrizeMoney(const PrizeTable& table, std::string_view price,
                          std::string_view amounts);

}  // namespace quorvex
