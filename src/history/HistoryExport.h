#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "history/HistoryTable.h"
#include "seams/Yield.h"

namespace quorvex {

enum class HistoryFileFormat { Csv, Workbook };

// The format a file's extension names: ".csv" or ".xlsx", in any case; nullopt for others.
std::optional<HistoryFileFormat> HistoryFileFormatOf(const std::filesystem::path& file);

// The file could not be written; the target keeps what it held. The text says why, in
// Chinese, a full disk with the folder and the space left.
class HistoryExportFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the stored draws with their statistics to target, a heading row of the column names
// and one row per draw: CSV in UTF-8 with a byte order mark (so spreadsheet programs read the
// Chinese headings), fields separated by commas and lines by CR LF; or an .xlsx workbook,
// numbers as numbers. The file is made under a temporary name beside target and renamed into
// place once complete, so target holds either what it held before or the whole export.
// Returns false, writing nothing, when a stop comes while the workbook is written or
// assembled. Throws HistoryExportFailed.
bool WriteHistoryFile(const HistoryTable& table, const std::filesystem::path& target,
                      HistoryFileFormat format, Yield& yield);

}  // namespace quorvex
