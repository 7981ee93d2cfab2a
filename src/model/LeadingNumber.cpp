/*
 * Parses the decimal number a text starts with: it skips leading blanks, reads an optional sign,
 * integer digits and an optional point with fraction digits, then converts only those digits with
 * std::from_chars.
 */
#include "model/LeadingNumber.h"

#include <charconv>
#include <limits>

namespace quorvex {

namespace {

bool IsLeadingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDecimalDigit(text[at])) ++at;
    return at;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsLeadingSpace(text[at])) ++at;

    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t integerBegin = at;
    const std::size_t integerEnd = SkipDigits(text, integerBegin);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.') end = SkipDigits(text, end + 1);
    // A point counts only next to a digit, so "." and "-." give 0 while "5." and ".5" parse.
    const bool hasDigits = integerEnd > integerBegin || end > integerEnd + 1;
    if (!hasDigits) return 0.0;

    // from_chars ignores the locale (Qt sets the player's), so "3.5" is 3.5 everywhere.
    const std::string_view digits = text.substr(integerBegin, end - integerBegin);
    double value = 0.0;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits are too large or too small for a double: a nonzero integer part gives infinity,
    // otherwise the fraction underflowed and gives 0; the sign is applied afterwards.
    if (error == std::errc::result_out_of_range) {
        const bool hasNonZeroIntegerPart =
            text.substr(integerBegin, integerEnd - integerBegin).find_first_not_of('0') !=
            std::string_view::npos;
        value = hasNonZeroIntegerPart ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace quorvex
