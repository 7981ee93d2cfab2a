/*
 * Writes a HistoryTable to a CSV or .xlsx file and turns any failure into HistoryExportFailed. The
 * CSV path writes a byte order mark, the heading and every row with CR LF line ends through
 * WriteFileInPlace; the workbook path feeds rows one at a time to CheckedWorkbook, which can stop
 * at the yield. When writing throws, the target folder's free space decides whether the message
 * gives the library's reason or the disk-full explanation sized by ExportBytes.
 */
#include "history/HistoryExport.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>

#include "store/DataFolder.h"
#include "store/DiskFull.h"
#include "store/export/CheckedWorkbook.h"
#include "store/export/ExportTemporary.h"

namespace quorvex {
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";

// Lowercases byte by byte, each cast through unsigned char so bytes above 127 are valid tolower
// arguments; used on extensions so .CSV and .Csv both match.
std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A field with a comma, a quote or a line break goes in quotes, its quotes doubled.
std::string CsvField(const std::string& text) {
    // Fields without a comma, quote or line break pass unchanged; a"b becomes "a""b" in quotes.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

template <typename Cells, typename Text>
void WriteCsvLine(std::ostream& out, const Cells& cells, Text text) {
    bool first = true;
    for (const auto& cell : cells) {
        if (!first) out << ',';
        out << CsvField(text(cell));
        first = false;
    }
    out << kLineEnd;
}

void WriteCsv(const HistoryTable& table, const std::filesystem::path& target) {
    WriteFileInPlace(target, [&](const std::filesystem::path& file) {
        // Opened in binary so the CR LF line ends are written as they are, never translated.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << kByteOrderMark;
        WriteCsvLine(out, table.columns, [](const std::string& name) { return name; });
        for (const std::vector<HistoryCell>& row : table.rows) WriteCsvLine(out, row, CellText);
        // Closing before the check flushes the buffer, so a failure on the final flush is caught
        // as well.
        out.close();
        if (!out) throw std::runtime_error("the file could not be written whole");
    });
}

bool WriteWorkbook(const HistoryTable& table, const std::filesystem::path& target, Yield& yield) {
    // The heading row goes in first; nextRow adds one table row per call and returns false once
    // all are added, which ends WriteRows.
    CheckedWorkbook workbook(target, kSheetRowLimit);
    workbook.AddRow();
    for (const std::string& name : table.columns) workbook.AddText(name);
    std::size_t next = 0;
    const auto nextRow = [&] {
        if (next == table.rows.size()) return false;
        workbook.AddRow();
        for (const HistoryCell& cell : table.rows[next++]) workbook.AddCell(cell);
        return true;
    };
    // Finish runs only after WriteRows returned true; false from either means a stop came, and
    // false is returned.
    return workbook.WriteRows(nextRow, yield) && workbook.Finish(yield);
}

// Roughly what an export of the table takes on the disk: a few bytes a cell, and the
// workbook's own parts.
std::int64_t ExportBytes(const HistoryTable& table) {
    // Example: 1000 rows of 20 columns give 8192 + 1001 × 20 × 5 = 108,292 bytes, the heading row
    // counted as one of the rows.
    constexpr std::int64_t kBytesPerCell = 5;
    constexpr std::int64_t kFixedBytes = 8 * 1024;
    return kFixedBytes + static_cast<std::int64_t>(table.rows.size() + 1) *
                             static_cast<std::int64_t>(table.columns.size()) * kBytesPerCell;
}

}  // namespace

std::optional<HistoryFileFormat> HistoryFileFormatOf(const std::filesystem::path& file) {
    const std::string extension = Lowercase(file.extension().string());
    if (extension == ".csv") return HistoryFileFormat::Csv;
    if (extension == ".xlsx") return HistoryFileFormat::Workbook;
    return std::nullopt;
}

bool WriteHistoryFile(const HistoryTable& table, const std::filesystem::path& target,
                      HistoryFileFormat format, Yield& yield) {
    try {
        if (format == HistoryFileFormat::Csv) {
            WriteCsv(table, target);
            return true;
        }
        return WriteWorkbook(table, target, yield);
    } catch (const std::exception& e) {
        // A full disk is named as every other write of the program names it, whatever words
        // the failing library had for it.
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        const std::string cause = FolderHasRoom(folder)
                                      ? std::string("原因：") + e.what()
                                      : NoRoomExplanation(folder, ExportBytes(table));
        throw HistoryExportFailed("历史记录未能导出到“" + target.string() + "”,原有文件保持原样。" +
                                  cause);
    }
}

}  // namespace quorvex
