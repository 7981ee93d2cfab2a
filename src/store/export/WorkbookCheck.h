#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace quorvex {

// What one worksheet was given, kept as it is written and tallied again from the finished
// file: the rows, the cells and a running hash of every number as the sheet holds it.
class SheetTally {
  public:
    void AddRow() { ++rows_; }
    void AddInteger(std::int64_t value);
    void AddNumber(double value);
    // Text is counted, not hashed: the library escapes it on the way into the sheet.
    void AddText() { ++cells_; }

    // A number's text as the sheet holds it, possibly in pieces, then its end.
    void AddNumberText(std::string_view piece);
    void EndNumber();

    std::int64_t Rows() const { return rows_; }
    bool operator==(const SheetTally&) const = default;

  private:
    std::int64_t rows_ = 0;
    std::int64_t cells_ = 0;
    std::uint64_t numbers_ = 14695981039346656037u;  // FNV-1a offset basis
};

// Reads the finished workbook at file back and throws std::runtime_error, naming the member
// and the fault, unless every member unpacks whole to a complete XML document and worksheet
// i holds, row by row from row 1, exactly what sheets[i - 1] tallied. The library writes its
// scratch files without checking the writes, so a sheet can lose its end or a piece of its
// middle while the library reports success; only the file itself tells. Returns false,
// unfinished, once abandoned is set.
bool CheckWrittenWorkbook(const std::filesystem::path& file, const std::vector<SheetTally>& sheets,
                          const std::atomic<bool>& abandoned);

}  // namespace quorvex
