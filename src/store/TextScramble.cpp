/*
 * Scrambles text by decoding it strictly into code points, reversing their order and adding a
 * fixed shift to each, then encoding back to UTF-8; unscrambling subtracts the shift and then
 * reverses, the same steps in the opposite order. Every step that meets a value it cannot carry
 * throws instead of producing output.
 */
#include "store/TextScramble.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quorvex {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr std::size_t kGuardLength = 8;
constexpr int kShift = 5;

bool IsSurrogate(char32_t c) {
    return c >= kFirstSurrogate && c <= kLastSurrogate;
}

// Strict decoding: overlong forms, surrogates and values past U+10FFFF are refused, so
// every text has exactly one code-point form and the scrambled form is well defined.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    codePoints.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t smallest = 0;  // below this the sequence is an overlong form
        if (lead < 0x80) {
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            smallest = 0x10000;
        } else {
            throw std::invalid_argument("text is not valid UTF-8");
        }
        // The lead byte keeps only its payload bits: 0x7F >> length gives 0x1F, 0x0F or 0x07 for
        // two, three or four bytes.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // Checked before the continuation loop, so a sequence cut off at the end never reads past
        // the text.
        if (text.size() - i < length) throw std::invalid_argument("text is not valid UTF-8");
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) throw std::invalid_argument("text is not valid UTF-8");
            // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9; C0 80 would give 0, below
            // 0x80, and is refused as overlong.
            c = (c << 6) | (next & 0x3F);
        }
        if (c < smallest || c > kMaxCodePoint || IsSurrogate(c)) {
            throw std::invalid_argument("text is not valid UTF-8");
        }
        codePoints.push_back(c);
        i += length;
    }
    return codePoints;
}

std::string EncodeUtf8(const std::vector<char32_t>& codePoints) {
    std::string text;
    // Three bytes per code point is only a reservation; longer results still grow the string.
    text.reserve(codePoints.size() * 3);
    for (const char32_t c : codePoints) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

void Shift(std::vector<char32_t>& codePoints, int by) {
    for (char32_t& c : codePoints) {
        const long shifted = static_cast<long>(c) + by;
        if (shifted < 0 || shifted > static_cast<long>(kMaxCodePoint) ||
            IsSurrogate(static_cast<char32_t>(shifted))) {
            throw std::overflow_error("scrambled character is outside the Unicode range");
        }
        c = static_cast<char32_t>(shifted);
    }
}

}  // namespace

std::string TextScramble(std::string_view text, std::int16_t flag, std::string_view guard) {
    const bool scramble = flag != 0;
    // The guard is counted in code points, not bytes, and only when unscrambling; scrambling
    // ignores it.
    if (!scramble && DecodeUtf8(guard).size() != kGuardLength) return {};

    std::vector<char32_t> codePoints = DecodeUtf8(text);
    if (scramble) {
        // Scrambling "AB" reverses it to "BA" and shifts it to "GF"; unscrambling "GF" shifts it
        // to "BA" and reverses it to "AB".
        std::reverse(codePoints.begin(), codePoints.end());
        Shift(codePoints, kShift);
    } else {
        Shift(codePoints, -kShift);
        std::reverse(codePoints.begin(), codePoints.end());
    }
    return EncodeUtf8(codePoints);
}

}  // namespace quorvex
