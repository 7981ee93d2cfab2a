/*
 * Converts a history file's bytes to UTF-8 text or refuses them with a sentence for the player.
 * Byte order marks are tried first: UTF-32 is refused, and UTF-16 is converted through Utf16ToUtf8
 * and AppendUtf8. The rest is treated as UTF-8, where zero bytes are refused as unmarked UTF-16 or
 * as binary, and IsUtf8 checks the form. Every accepted text then passes Checked.
 */
#include "history/HistoryFileText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace quorvex {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr std::string_view kUtf32LittleEndianMark{"\xFF\xFE\0\0", 4};
constexpr std::string_view kUtf32BigEndianMark{"\0\0\xFE\xFF", 4};

constexpr const char* kEmptyMessage = "文件是空的,没有开奖数据。";
constexpr const char* kBinaryMessage =
    "文件不是文本文件(可能是程序、图片或其它二进制文件),不是开奖历史数据。";
constexpr const char* kEncodingMessage =
    "文件不是UTF-8或带字节顺序标记(BOM)的UTF-16编码的文本,无法读取。"
    "请用文本编辑器以UTF-8编码另存后再导入。";

enum class Utf16Order { LittleEndian, BigEndian };

// Example: U+4E2D, below 0x10000, takes three bytes, 0xE4 0xB8 0xAD. The only caller passes values
// up to 0x10FFFF that are no surrogates.
void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// nullopt for an odd length or a surrogate without its partner.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, Utf16Order order) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<std::uint32_t>(order == Utf16Order::LittleEndian ? first | second << 8
                                                                            : first << 8 | second);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        std::uint32_t code = unit(at);
        // A low surrogate with no high one before it is no character.
        if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate in the last unit has no partner.
            if (at + 2 >= bytes.size()) return std::nullopt;
            const std::uint32_t low = unit(at + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // Example: 0xD83D then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        AppendUtf8(code, text);
    }
    return text;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing
// beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t lowest = 0;
        // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up could
        // only start values past U+10FFFF, so these leads are refused at once. lowest catches the
        // remaining overlong forms: E0 80 80 decodes to 0, which is below 0x800.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        if (at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        at += length;
    }
    return true;
}

// Text holds no control characters but tabs, line breaks and form feeds (and the end-of-file
// mark some old editors leave); a program or a picture holds them everywhere.
bool HoldsBinary(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x20 count, so UTF-8's high bytes and 0x7F pass. 0x1A is let through as
        // the end-of-file mark.
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && byte != 0x1A);
    });
}

// UTF-16 that lost its mark: every other byte zero (the Latin characters and digits of a
// table), the bytes between them not.
bool LooksLikeUnmarkedUtf16(std::string_view bytes) {
    if (bytes.size() % 2 != 0) return false;
    std::size_t zeros[2] = {0, 0};
    // Zero bytes are counted apart at even and odd offsets. Example: "1\0" "2\0" has two zeros at
    // odd offsets and none at even ones, and 2 * 2 > 2 units, so it looks like UTF-16 without its
    // mark.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        if (bytes[at] == '\0') ++zeros[at % 2];
    const std::size_t units = bytes.size() / 2;
    return (zeros[0] == 0 && zeros[1] * 2 > units) || (zeros[1] == 0 && zeros[0] * 2 > units);
}

bool IsBlank(std::string_view text) {
    // This is the whitespace HoldsBinary allows, plus the space, so a file of only line breaks and
    // end-of-file marks counts as empty.
    return text.find_first_not_of(" \t\r\n\f\x1A") == std::string_view::npos;
}

std::string Checked(std::string text) {
    // Binary is tested first, so a file of control characters is called binary rather than empty.
    if (HoldsBinary(text)) throw HistoryFileRefused(kBinaryMessage);
    if (IsBlank(text)) throw HistoryFileRefused(kEmptyMessage);
    return text;
}

}  // namespace

std::string DecodeHistoryFileText(std::string_view bytes) {
    if (bytes.empty()) throw HistoryFileRefused(kEmptyMessage);
    // The UTF-32 little-endian mark begins with the UTF-16 little-endian one, so it must be tested
    // first or such a file would be read as UTF-16.
    if (bytes.starts_with(kUtf32LittleEndianMark) || bytes.starts_with(kUtf32BigEndianMark))
        throw HistoryFileRefused(kEncodingMessage);
    for (const auto& [mark, order] : {std::pair{kUtf16LittleEndianMark, Utf16Order::LittleEndian},
                                      std::pair{kUtf16BigEndianMark, Utf16Order::BigEndian}}) {
        if (!bytes.starts_with(mark)) continue;
        auto text = Utf16ToUtf8(bytes.substr(mark.size()), order);
        if (!text) throw HistoryFileRefused(kEncodingMessage);
        return Checked(std::move(*text));
    }
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    // A zero byte is no character of a UTF-8 text.
    if (bytes.find('\0') != std::string_view::npos)
        throw HistoryFileRefused(LooksLikeUnmarkedUtf16(bytes) ? kEncodingMessage : kBinaryMessage);
    // Any other encoding that does not form valid UTF-8 is refused here rather than guessed.
    if (!IsUtf8(bytes)) throw HistoryFileRefused(kEncodingMessage);
    return Checked(std::string(bytes));
}

}  // namespace quorvex
