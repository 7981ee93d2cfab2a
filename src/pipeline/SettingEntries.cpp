/*
 * Splits setting text at whichever comma or colon, plain or full-width, comes first, and trims
 * spaces and tabs from each piece.
 */
#include "pipeline/SettingEntries.h"

#include <algorithm>

namespace quorvex {

namespace {

constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";  // ，
constexpr std::string_view kFullWidthColon = "\xEF\xBC\x9A";  // ：
constexpr std::string_view kBlanks = " \t";

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    // A text of only blanks, or an empty one, gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> SettingEntries(std::string_view text) {
    std::vector<std::string_view> entries;
    for (;;) {
        const auto plain = text.find(',');
        const auto wide = text.find(kFullWidthComma);
        // npos is the largest size_t, so min picks the earlier mark and gives npos only when
        // neither is found. Example: "a，b,c" cuts at the full-width comma after "a", then at the
        // plain one, giving "a", "b" and "c".
        const auto cut = std::min(plain, wide);
        entries.push_back(TrimBlanks(text.substr(0, cut)));
        // An empty text or a trailing comma still adds an empty last entry, so the list is never
        // empty.
        if (cut == std::string_view::npos) return entries;
        // The full-width mark is three bytes in UTF-8; skipping only one would leave two of its
        // bytes at the front of the next entry.
        text.remove_prefix(cut + (cut == wide ? kFullWidthComma.size() : 1));
    }
}

std::optional<std::pair<std::string_view, std::string_view>> SplitEntry(std::string_view entry) {
    const auto plain = entry.find(':');
    const auto wide = entry.find(kFullWidthColon);
    const auto colon = std::min(plain, wide);
    // When the key and value are split, text after a second colon stays in the value.
    if (colon == std::string_view::npos) return std::nullopt;
    return std::pair{
        TrimBlanks(entry.substr(0, colon)),
        TrimBlanks(entry.substr(colon + (colon == wide ? kFullWidthColon.size() : 1)))};
}

}  // namespace quorvex
