#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "pipeline/DamagedTickets.h"
#include "seams/Yield.h"
#include "store/export/CheckedWorkbook.h"

namespace quorvex {

// The eleven columns exported, then the 过滤标记 that tells a damaged row.
inline constexpr const char* kExportTicketsQuery =
    "SELECT 序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,号码7,基本号中,特别号中,过滤标记 "
    "FROM 日志表 ORDER BY 序号 ASC";

// The workbook could not be written; the chosen name keeps what it held.
class ExportFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ExportProgress {
    std::function<void(std::int64_t total)> started;
    std::function<void(std::int64_t written)> advanced;  // every few thousand rows
    std::function<void()> assembling;  // every row written, the file is made and read back
};

enum class ExportOutcome { Written, Stopped, Refused };

// Writes every ticket of every issue into a new .xlsx workbook at target: one row per ticket
// from A1, the first eleven columns of kExportTicketsQuery in their order, no heading row,
// numbers as numbers and empty cells for NULL. The workbook is built under a temporary name beside
// target, with the library's scratch files, read back, and renamed into place only once it
// holds every ticket, so target holds either what it held before or the whole export. A
// stop leaves no file. Leftover temporaries of killed exports in target's folder are
// removed first. Throws ExportFailed, whose text says why.
//
// damaged, when given, is asked about the damaged rows of the table once every row has been
// read and before the file is made: kept, they are exported as they stand; let go, they are
// deleted and the export starts again without them; a refusal leaves no file (Refused).
ExportOutcome WriteTicketWorkbook(SQLite::Database& db, const std::filesystem::path& target,
                                  Yield& yield, const ExportProgress& progress = {},
                                  std::int64_t rowsPerSheet = kSheetRowLimit,
                                  const DamagedRowsQuestion& damaged = {});

// The free space an export of that many tickets takes while it runs, on the target's disk:
// the rows' scratch data, a sheet's copy and the workbook (measured on a full pick).
constexpr std::int64_t ExportSpaceNeeded(std::int64_t tickets) {
    return tickets * 420;
}

// "投注号码_20261213.xlsx" for the given day.
std::string DefaultExportFileName(int year, int month, int day);

}  // namespace quorvex
