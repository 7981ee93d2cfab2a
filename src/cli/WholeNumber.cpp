/*
 * Reads command-line numbers as plain decimal digits and turns a bad one into the message shown to
 * the player. WholeNumber wraps WholeNumberFault as a CLI11 validator that also rewrites an
 * accepted value in plain decimal form.
 */
#include "cli/WholeNumber.h"

#include <algorithm>
#include <charconv>

namespace quorvex::cli {

std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports result_out_of_range past 64 bits, for example 9223372036854775808, which
    // gives nullopt here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string WholeNumberFault(std::string_view text, std::int64_t low, std::int64_t high) {
    const std::string quoted = "“" + std::string(text) + "”";
    const std::optional<std::int64_t> value = ReadWholeNumber(text);
    if (!value) return quoted + "不是整数(只能由数字0-9组成)";
    if (*value < low || *value > high)
        return quoted + "不在" + std::to_string(low) + "到" + std::to_string(high) + "之间";
    return {};
}

CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
    return CLI::Validator(
        [low, high](std::string& text) {
            std::string fault = WholeNumberFault(text, low, high);
            // An accepted "010" is rewritten as "10" before CLI11 converts it.
            if (fault.empty()) text = std::to_string(*ReadWholeNumber(text));
            return fault;
        },
        std::to_string(low) + ".." + std::to_string(high));
}

}  // namespace quorvex::cli
