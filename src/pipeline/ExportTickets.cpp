#include "pipeline/ExportTickets.h"

#include <SQLiteCpp/Statement.h>
#include <xlsxwriter.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

#include "pipeline/ExportTemporary.h"
#include "pipeline/WorkbookCheck.h"

namespace quorvex {
namespace {

constexpr int kExportColumns = 11;
constexpr std::int64_t kProgressStep = 4096;
constexpr auto kAssemblyWait = std::chrono::milliseconds(5);

std::string CannotWrite(const std::filesystem::path& target, const std::string& reason) {
    return "cannot write " + target.string() + ": " + reason;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

class WorkbookWriter {
  public:
    WorkbookWriter(const std::filesystem::path& file, std::int64_t rowsPerSheet)
        : rowsPerSheet_(rowsPerSheet), scratchFolder_(FolderOf(file).string()) {
        // Streamed row by row, so a full pick of millions of tickets never sits in memory.
        // The rows wait in scratch files until the workbook is assembled: beside the
        // export, whose disk the player chose for it, not in the system's temporary folder,
        // which is often small or held in memory.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = scratchFolder_.data();
        workbook_ = workbook_new_opt(file.c_str(), &options);
        if (workbook_ == nullptr) throw ExportFailed("cannot create the workbook");
        try {
            // Even an empty export opens as a workbook with its first sheet.
            NextSheet();
        } catch (...) {
            Abandon();
            throw;
        }
    }
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;
    ~WorkbookWriter() { Abandon(); }

    void WriteRow(SQLite::Statement& row) {
        if (rowInSheet_ == rowsPerSheet_) NextSheet();
        SheetTally& tally = tallies_.back();
        tally.AddRow();
        for (int c = 0; c < kExportColumns; ++c) {
            const SQLite::Column cell = row.getColumn(c);
            const auto r = static_cast<lxw_row_t>(rowInSheet_);
            const auto col = static_cast<lxw_col_t>(c);
            lxw_error error = LXW_NO_ERROR;
            if (cell.isInteger()) {
                error = worksheet_write_number(sheet_, r, col, cell.getDouble(), nullptr);
                tally.AddInteger(cell.getInt64());
            } else if (cell.isFloat()) {
                error = worksheet_write_number(sheet_, r, col, cell.getDouble(), nullptr);
                tally.AddNumber(cell.getDouble());
            } else if (cell.isText()) {
                error = worksheet_write_string(sheet_, r, col, cell.getText(), nullptr);
                tally.AddText();
            }
            if (error != LXW_NO_ERROR) throw ExportFailed(lxw_strerror(error));
        }
        ++rowInSheet_;
    }

    // The library writes the rows into its scratch files without looking at the result, so
    // a full disk would only show in the finished file. Asked every few thousand rows, the
    // files tell at once.
    void CheckScratchFiles() {
        for (lxw_worksheet* sheet : sheets_) {
            if (std::fflush(sheet->optimize_tmpfile) != 0)
                throw ExportFailed("cannot write the rows' scratch file: " +
                                   std::generic_category().message(errno));
            if (std::ferror(sheet->optimize_tmpfile))
                throw ExportFailed("a write into the rows' scratch file failed");
        }
    }

    // What each sheet was given, for the finished file to be checked against.
    const std::vector<SheetTally>& tallies() const { return tallies_; }

    // Assembles the file; the workbook is gone afterwards whatever the outcome.
    void Close() {
        lxw_workbook* workbook = std::exchange(workbook_, nullptr);
        const lxw_error error = workbook_close(workbook);
        if (error != LXW_NO_ERROR) throw ExportFailed(lxw_strerror(error));
    }

  private:
    void NextSheet() {
        sheet_ = workbook_add_worksheet(workbook_, nullptr);
        if (sheet_ == nullptr) throw ExportFailed("cannot add a worksheet");
        sheets_.push_back(sheet_);
        tallies_.emplace_back();
        rowInSheet_ = 0;
    }

    // Drops an unfinished workbook without assembling it. Freeing it leaves each sheet's
    // scratch file open, so those are closed here, or every stopped export would keep one
    // file open for the rest of the session.
    void Abandon() noexcept {
        if (workbook_ == nullptr) return;
        for (lxw_worksheet* sheet : sheets_) {
            if (sheet->optimize_tmpfile != nullptr) {
                std::fclose(sheet->optimize_tmpfile);
                sheet->optimize_tmpfile = nullptr;
            }
        }
        lxw_workbook_free(std::exchange(workbook_, nullptr));
    }

    std::int64_t rowsPerSheet_;
    std::string scratchFolder_;  // the library keeps a pointer to it
    lxw_workbook* workbook_ = nullptr;
    std::vector<lxw_worksheet*> sheets_;
    std::vector<SheetTally> tallies_;
    lxw_worksheet* sheet_ = nullptr;
    std::int64_t rowInSheet_ = 0;
};

std::int64_t CountTickets(SQLite::Database& db) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM 日志表");
    count.executeStep();
    return count.getColumn(0).getInt64();
}

}  // namespace

ExportOutcome WriteTicketWorkbook(SQLite::Database& db, const std::filesystem::path& target,
                                  Yield& yield, const ExportProgress& progress,
                                  std::int64_t rowsPerSheet) {
    if (rowsPerSheet < 1) throw std::invalid_argument("rowsPerSheet");
    try {
        RemoveStaleExportTemporaries(FolderOf(target));
        ExportTemporary temporary(target);
        if (progress.started) progress.started(CountTickets(db));
        WorkbookWriter workbook(temporary.path(), rowsPerSheet);
        SQLite::Statement rows(db, kExportTicketsQuery);
        std::int64_t written = 0;
        while (rows.executeStep()) {
            workbook.WriteRow(rows);
            if (++written % kProgressStep == 0) {
                workbook.CheckScratchFiles();
                if (progress.advanced) progress.advanced(written);
            }
            if (yield.Pump()) return ExportOutcome::Stopped;
        }
        workbook.CheckScratchFiles();
        // Assembling a full pick's workbook compresses hundreds of megabytes, and reading it
        // back takes a while too: both run beside the window, and a stop meanwhile leaves no
        // file, like a stop while rows are written.
        if (progress.assembling) progress.assembling();
        std::atomic<bool> stopped = false;
        std::future<bool> assembled = std::async(std::launch::async, [&] {
            workbook.Close();
            return CheckWrittenWorkbook(temporary.path(), workbook.tallies(), stopped);
        });
        while (assembled.wait_for(kAssemblyWait) != std::future_status::ready)
            if (yield.Pump()) stopped = true;
        if (!assembled.get() || stopped) return ExportOutcome::Stopped;
        temporary.MoveTo(target);
    } catch (const std::exception& e) {
        throw ExportFailed(CannotWrite(target, e.what()));
    }
    return ExportOutcome::Written;
}

std::string DefaultExportFileName(int year, int month, int day) {
    char name[64];
    std::snprintf(name, sizeof name, "投注号码_%04d%02d%02d.xlsx", year, month, day);
    return name;
}

}  // namespace quorvex
