#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvex {

inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 35;
inline constexpr int kTicketSize = 7;

using IssueNo = std::int32_t;

// Seven numbers; a ticket keeps them ascending, a draw in the order entered.
using TicketNumbers = std::array<std::int32_t, kTicketSize>;

// "01".."35": how a number is shown to the player and names its columns.
std::string TwoDigits(int number);

}  // namespace quorvex
