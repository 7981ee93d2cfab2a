#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvex {

// One row of a worksheet as text: cell i is column i + 1 ("A" first), an empty cell an
// empty text; a number is its shortest decimal text, a whole one without a point.
struct WorkbookRow {
    std::int64_t number = 0;  // the sheet's own row number, from 1
    std::vector<std::string> cells;
};

// The rows of the first worksheet of the .xlsx workbook at path, in sheet order, rows with
// no cell left out. Reads what the program writes and what spreadsheet programs save:
// numbers, shared and inline text. Throws std::runtime_error naming the cause when the file
// is no workbook that can be read whole, or unpacks to more than any table of draws holds.
std::vector<WorkbookRow> ReadFirstSheetRows(const std::filesystem::path& path);

}  // namespace quorvex
