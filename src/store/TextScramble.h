#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex {

// Scrambles (flag != 0) or unscrambles (flag == 0) a UTF-8 text over Unicode code points:
// scrambling reverses the characters and adds 5 to every code point, unscrambling undoes
// it. Unscrambling needs a guard of exactly 8 characters, else the result is empty.
// Throws std::overflow_error when a shifted code point is not a valid one, and
// std::invalid_argument when text (or the guard being counted) is not valid UTF-8.
std::string TextScramble(std::string_view text, std::int16_t flag, std::string_view guard);

}  // namespace quorvex
