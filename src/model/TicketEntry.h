#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Numbers.h"

namespace quorvex {

// Seven numbers as a player types or pastes them ("01 05 09 12 20 28 33", "1,5,9,12,20,28,33"),
// in any order: either the ticket, ascending, or what is wrong with the text in words.
struct TicketEntry {
    std::optional<CompactTicket> ticket;
    std::string fault;  // empty when there is a ticket
};

// Numbers are separated by blanks or commas, full-width ones too; any other mark in a number
// makes it no number, so "9abc" is refused rather than read as 9.
TicketEntry ReadTicketEntry(std::string_view text);

}  // namespace quorvex
