/*
 * Streams every row of 日志表 into a CheckedWorkbook and returns whether it was written, stopped or
 * refused. Each cell is written by its SQLite storage type. A row is counted as damaged through
 * IsTicketRow after it has been written. When the caller chooses Delete, those rows are deleted
 * and the whole pass runs again with a fresh workbook and count. Any std::exception thrown inside
 * the loop reaches the caller as an ExportFailed naming the target.
 */
#include "pipeline/ExportTickets.h"

#include <SQLiteCpp/Statement.h>

#include <cstdio>

#include "model/StoredTicket.h"
#include "store/export/CheckedWorkbook.h"

namespace quorvex {
namespace {

// The query selects twelve columns, and only the first eleven go into the sheet.
constexpr int kExportColumns = 11;
constexpr int kFirstNumberColumn = 2;  // 号码1

std::string CannotWrite(const std::filesystem::path& target, const std::string& reason) {
    return "cannot write " + target.string() + ": " + reason;
}

// Integer, float and text cells are kept as they are. NULL and any other storage type become
// skipped cells, so every row spans the same eleven columns.
void WriteRow(CheckedWorkbook& workbook, SQLite::Statement& row) {
    workbook.AddRow();
    for (int c = 0; c < kExportColumns; ++c) {
        const SQLite::Column cell = row.getColumn(c);
        if (cell.isInteger())
            workbook.AddInteger(cell.getInt64());
        else if (cell.isFloat())
            workbook.AddNumber(cell.getDouble());
        else if (cell.isText())
            workbook.AddText(cell.getText());
        else
            workbook.SkipCell();
    }
}

std::int64_t CountTickets(SQLite::Database& db) {
    // Counts the same unfiltered table the row query reads, so the total matches the rows written.
    SQLite::Statement count(db, "SELECT COUNT(*) FROM 日志表");
    count.executeStep();
    return count.getColumn(0).getInt64();
}

}  // namespace

ExportOutcome WriteTicketWorkbook(SQLite::Database& db, const std::filesystem::path& target,
                                  Yield& yield, const ExportProgress& progress,
                                  std::int64_t rowsPerSheet, const DamagedRowsQuestion& damaged) {
    // Thrown before the try, so it reaches the caller as invalid_argument and not as ExportFailed.
    if (rowsPerSheet < 1) throw std::invalid_argument("rowsPerSheet");
    try {
        for (;;) {
            CheckedWorkbook workbook(target, rowsPerSheet);
            if (progress.started) progress.started(CountTickets(db));
            SQLite::Statement rows(db, kExportTicketsQuery);
            std::int64_t damagedRows = 0;
            const auto nextRow = [&] {
                if (!rows.executeStep()) return false;
                WriteRow(workbook, rows);
                // The row is already in the workbook when it is judged, so kept damaged rows need
                // no second pass.
                if (!IsTicketRow(rows, kFirstNumberColumn, kExportColumns)) ++damagedRows;
                return true;
            };
            // False means a stop while rows were written.
            if (!workbook.WriteRows(nextRow, yield, progress.advanced))
                return ExportOutcome::Stopped;
            // Without a callback, damaged rows are kept and nobody is asked.
            if (damagedRows > 0 && damaged) {
                const DamagedRowsChoice choice = damaged(damagedRows);
                if (choice == DamagedRowsChoice::Refuse) return ExportOutcome::Refused;
                if (choice == DamagedRowsChoice::Delete) {
                    // The rows are in the workbook already, and the question could only be put
                    // once all were read: the export starts again without them, a cost only a
                    // table with damaged rows pays.
                    rows.reset();
                    // The reset statement is no longer stepping when the table is changed. The
                    // next pass recounts, so started reports the smaller total.
                    DeleteDamagedTickets(db, std::nullopt);
                    continue;
                }
            }
            // The assembly and the read-back take a while too, and a stop meanwhile leaves no
            // file, like a stop while rows are written.
            if (progress.assembling) progress.assembling();
            if (!workbook.Finish(yield)) return ExportOutcome::Stopped;
            return ExportOutcome::Written;
        }
    } catch (const std::exception& e) {
        // Prefixes the reason with the target, as "cannot write <target>: <what>".
        throw ExportFailed(CannotWrite(target, e.what()));
    }
}

std::string DefaultExportFileName(int year, int month, int day) {
    char name[64];
    // For example, 2026, 12, 13 gives 投注号码_20261213.xlsx, with month and day zero-padded.
    std::snprintf(name, sizeof name, "投注号码_%04d%02d%02d.xlsx", year, month, day);
    return name;
}

}  // namespace quorvex
