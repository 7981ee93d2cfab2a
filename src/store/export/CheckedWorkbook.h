#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "seams/Yield.h"

namespace quorvex {

// The rows one worksheet holds; further rows continue on the next sheet.
inline constexpr std::int64_t kSheetRowLimit = 1048576;

// Rows between two looks at the scratch files and two progress reports of WriteRows.
inline constexpr std::int64_t kExportProgressStep = 4096;

// One cell of an exported row: empty, a whole number, a number or a text.
using ExportCell = std::variant<std::monostate, std::int64_t, double, std::string>;

// The one way the program writes a workbook for the player, the tickets' and the history's
// alike: a new .xlsx workbook for a target file that holds, at every moment, either what it held
// before or the whole workbook. The rows stream into a hidden temporary beside the target
// (ExportTemporary), with the library's scratch files in the same folder; the finished file
// is read back against what each sheet was given (CheckWrittenWorkbook) before it takes the
// target's place. Failures throw std::runtime_error naming the cause; whatever was written
// goes with the object.
class CheckedWorkbook {
  public:
    CheckedWorkbook(const std::filesystem::path& target, std::int64_t rowsPerSheet);
    ~CheckedWorkbook();
    CheckedWorkbook(const CheckedWorkbook&) = delete;
    CheckedWorkbook& operator=(const CheckedWorkbook&) = delete;

    // Starts the next row; its cells follow from column A, an empty cell skipped.
    void AddRow();
    void AddInteger(std::int64_t value);
    void AddNumber(double value);
    void AddText(const std::string& text);
    void SkipCell();
    void AddCell(const ExportCell& cell);

    // Streams the rows: next adds one row (AddRow and its cells) and gives false once none is
    // left. Every kExportProgressStep rows the scratch files are checked and advanced hears
    // the rows written so far; yield is served after every row, and a stop ends the writing
    // with false. The scratch files are checked once more after the last row.
    bool WriteRows(const std::function<bool()>& next, Yield& yield,
                   const std::function<void(std::int64_t written)>& advanced = {});

    // The library writes the rows into its scratch files without looking at the result, so
    // a full disk would only show in the finished file. Asked every few thousand rows, the
    // files tell at once.
    void CheckScratchFiles();

    // Assembles the workbook, reads it back and puts it in the target's place. Assembling
    // millions of rows compresses hundreds of megabytes, so it runs beside the caller, who is
    // served through yield meanwhile: a stop leaves no file and gives false.
    bool Finish(Yield& yield);

  private:
    class Writer;
    std::filesystem::path target_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace quorvex
