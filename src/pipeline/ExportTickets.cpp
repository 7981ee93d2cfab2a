#include "pipeline/ExportTickets.h"

#include <SQLiteCpp/Statement.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

namespace quorvex {
namespace {

constexpr int kExportColumns = 11;
constexpr std::int64_t kProgressStep = 4096;
constexpr auto kAssemblyWait = std::chrono::milliseconds(5);

std::string CannotWrite(const std::filesystem::path& target, const std::string& reason) {
    return "cannot write " + target.string() + ": " + reason;
}

// A fresh, unused name beside target, so the rename at the end never crosses file systems.
std::filesystem::path ReserveTemporarySibling(const std::filesystem::path& target) {
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) throw ExportFailed(CannotWrite(target, std::generic_category().message(errno)));
    close(fd);
    return std::filesystem::path(name.data());
}

// mkstemp makes the file private; the finished export gets the permissions of any new file.
void GiveUsualPermissions(const std::filesystem::path& file) {
    const mode_t mask = umask(0);
    umask(mask);
    chmod(file.c_str(), 0666 & ~mask);
}

class WorkbookWriter {
  public:
    WorkbookWriter(const std::filesystem::path& file, std::int64_t rowsPerSheet)
        : rowsPerSheet_(rowsPerSheet) {
        // Streamed row by row, so a full pick of millions of tickets never sits in memory.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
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
        for (int c = 0; c < kExportColumns; ++c) {
            const SQLite::Column cell = row.getColumn(c);
            const auto r = static_cast<lxw_row_t>(rowInSheet_);
            const auto col = static_cast<lxw_col_t>(c);
            lxw_error error = LXW_NO_ERROR;
            if (cell.isInteger() || cell.isFloat())
                error = worksheet_write_number(sheet_, r, col, cell.getDouble(), nullptr);
            else if (cell.isText())
                error = worksheet_write_string(sheet_, r, col, cell.getText(), nullptr);
            if (error != LXW_NO_ERROR) throw ExportFailed(lxw_strerror(error));
        }
        ++rowInSheet_;
    }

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
    lxw_workbook* workbook_ = nullptr;
    std::vector<lxw_worksheet*> sheets_;
    lxw_worksheet* sheet_ = nullptr;
    std::int64_t rowInSheet_ = 0;
};

std::int64_t CountTickets(SQLite::Database& db) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM 日志表");
    count.executeStep();
    return count.getColumn(0).getInt64();
}

// Removes the temporary file unless it was handed over.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    void MoveTo(const std::filesystem::path& target) {
        std::filesystem::rename(path_, target);
        path_.clear();
    }

  private:
    std::filesystem::path path_;
};

}  // namespace

ExportOutcome WriteTicketWorkbook(SQLite::Database& db, const std::filesystem::path& target,
                                  Yield& yield, const ExportProgress& progress,
                                  std::int64_t rowsPerSheet) {
    if (rowsPerSheet < 1) throw std::invalid_argument("rowsPerSheet");
    TemporaryFile temporary(ReserveTemporarySibling(target));
    try {
        if (progress.started) progress.started(CountTickets(db));
        WorkbookWriter workbook(temporary.path(), rowsPerSheet);
        SQLite::Statement rows(db, kExportTicketsQuery);
        std::int64_t written = 0;
        while (rows.executeStep()) {
            workbook.WriteRow(rows);
            if (++written % kProgressStep == 0 && progress.advanced) progress.advanced(written);
            if (yield.Pump()) return ExportOutcome::Stopped;
        }
        // Assembling a full pick's workbook compresses hundreds of megabytes: it runs beside
        // the window, and a stop meanwhile leaves no file, like a stop while rows are written.
        if (progress.assembling) progress.assembling();
        std::future<void> assembled =
            std::async(std::launch::async, [&workbook] { workbook.Close(); });
        bool stopped = false;
        while (assembled.wait_for(kAssemblyWait) != std::future_status::ready)
            stopped = yield.Pump() || stopped;
        assembled.get();
        if (stopped) return ExportOutcome::Stopped;
        GiveUsualPermissions(temporary.path());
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
