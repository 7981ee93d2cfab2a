#include "cli/Output.h"

#include <algorithm>
#include <cstdint>

namespace quorvex::cli {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// East Asian wide and full-width characters: CJK and its punctuation, Hangul, the full-width
// forms. Enough for the program's own texts; nothing else it prints is wide.
bool IsWide(std::uint32_t code) {
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

void Pad(std::string& text, std::size_t blanks) {
    text.append(blanks, ' ');
}

// The length in bytes and the code point of the UTF-8 character at the start of text.
std::pair<std::size_t, std::uint32_t> FirstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t code = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
    for (std::size_t k = 1; k < length && k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    return {std::min(length, text.size()), code};
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        std::string_view piece = text.substr(at, end - at);
        while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
        if (!piece.empty()) {
            if (!line.empty()) line += ' ';
            line += piece;
        }
        at = end + 1;
    }
    return line;
}

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [length, code] = FirstCharacter(utf8.substr(i));
        width += IsWide(code) ? 2 : 1;
        i += length;
    }
    return width;
}

std::string FitToWidth(std::string_view utf8, std::size_t columns) {
    std::size_t width = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto [length, code] = FirstCharacter(utf8.substr(i));
        width += IsWide(code) ? 2 : 1;
        if (width > columns) break;
        i += length;
    }
    return std::string(utf8.substr(0, i));
}

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

void TextTable::AddRow(std::vector<std::string> cells) {
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
}

void TextTable::Print(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const Column& column : columns_) widths.push_back(DisplayWidth(column.heading));
    for (const auto& row : rows_)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));

    // Written at once: thousands of rows cell by cell through the stream would take longer
    // than the rest of the command.
    std::string text;
    const auto addLine = [&](const auto& cellOf) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const std::string& cell = cellOf(c);
            const std::size_t gap = widths[c] - DisplayWidth(cell);
            const bool last = c + 1 == columns_.size();
            if (c > 0) Pad(text, 2);
            if (columns_[c].align == Align::Right) Pad(text, gap);
            text += cell;
            // No trailing blanks at the end of a line.
            if (columns_[c].align == Align::Left && !last) Pad(text, gap);
        }
        text += '\n';
    };
    addLine([&](std::size_t c) -> const std::string& { return columns_[c].heading; });
    for (const auto& row : rows_)
        addLine([&](std::size_t c) -> const std::string& { return row[c]; });
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void PrintJson(std::ostream& out, const Json& document) {
    out << JsonText(document, 2) << '\n';
}

std::string JsonText(const Json& value, int indent) {
    // Invalid UTF-8 from a row another tool wrote is replaced rather than ending the output.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quorvex::cli
