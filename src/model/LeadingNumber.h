#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace quorvex {

// "0".."9" only: other Unicode digits are no digits to the program (the update text turns
// full-width ones into these before it is read).
inline bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a typed box, a grid cell or a piece of the update text: the decimal number
// its text starts with, after any leading blanks, tabs or line breaks ("12abc" is 12,
// " 7" is 7, "-1" is -1, "3.5" is 3.5); 0 when the text does not start with a number.
double LeadingNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
// Values beyond the 64-bit range give its nearest end; NaN gives 0.
// Inline, with the processor's rounding: the kill-count formulas round thousands of times.
inline std::int64_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    if (value >= kTwoToThe63) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kTwoToThe63) return std::numeric_limits<std::int64_t>::min();
    // The program never leaves the default rounding mode, which takes halves to even.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace quorvex
