#pragma once

#include <CLI/App.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::cli {

// Every number the command line takes is a whole decimal number: digits and nothing else, so
// "1e1", "9abc", "+3", " 4" and "0x10" are no numbers. nullopt for anything else, or a number
// too large for 64 bits.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);

// Why text is no number low..high, in the words the player is told; empty when it is one.
std::string WholeNumberFault(std::string_view text, std::int64_t low, std::int64_t high);

// The check of an argument that takes a number low..high. The parser names the argument in
// front of the fault, and the number is handed on without its leading zeros, since the
// parser would read "010" as an octal 8.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high);

}  // namespace quorvex::cli
