#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvex {

inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 35;
inline constexpr int kTicketSize = 7;
// Every ticket of the game, C(35, 7): the most one issue can hold.
inline constexpr std::uint32_t kAllTickets = 6'724'520;

using IssueNo = std::int32_t;

// Seven numbers; a ticket keeps them ascending, a draw in the order entered.
using TicketNumbers = std::array<std::int32_t, kTicketSize>;

// Seven numbers in a byte each, as the passes over all of an issue's tickets hold them.
using CompactTicket = std::array<std::uint8_t, kTicketSize>;

// A stored number cell as a CompactTicket holds it: a value no byte can hold reads 0, a
// number no ticket has, so a damaged row can never index past a per-number table.
inline std::uint8_t CompactNumber(int stored) {
    return static_cast<std::uint8_t>(stored >= 0 && stored <= 255 ? stored : 0);
}

// "01".."35": how a number is shown to the player and names its columns.
std::string TwoDigits(int number);

}  // namespace quorvex
