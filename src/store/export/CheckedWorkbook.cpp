#include "store/export/CheckedWorkbook.h"

#include <xlsxwriter.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "store/export/ExportTemporary.h"
#include "store/export/WorkbookCheck.h"

namespace quorvex {
namespace {

constexpr auto kAssemblyWait = std::chrono::milliseconds(5);

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

}  // namespace

class CheckedWorkbook::Writer {
  public:
    Writer(const std::filesystem::path& target, std::int64_t rowsPerSheet)
        : temporary_(target), rowsPerSheet_(rowsPerSheet), scratchFolder_(FolderOf(target)) {
        if (rowsPerSheet < 1) throw std::invalid_argument("rowsPerSheet");
        // Streamed row by row, so millions of rows never sit in memory. The rows wait in
        // scratch files until the workbook is assembled: beside the target, whose disk the
        // player chose for it, not in the system's temporary folder, which is often small or
        // held in memory.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = scratchFolder_.data();
        workbook_ = workbook_new_opt(temporary_.Path().c_str(), &options);
        if (workbook_ == nullptr) throw std::runtime_error("cannot create the workbook");
        try {
            // Even an empty workbook opens with its first sheet.
            NextSheet();
        } catch (...) {
            Abandon();
            throw;
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { Abandon(); }

    void AddRow() {
        if (row_ == rowsPerSheet_ - 1) NextSheet();
        ++row_;
        column_ = 0;
        tallies_.back().AddRow();
    }
    void AddInteger(std::int64_t value) {
        Check(worksheet_write_number(sheet_, Row(), Column(), static_cast<double>(value), nullptr));
        tallies_.back().AddInteger(value);
    }
    void AddNumber(double value) {
        Check(worksheet_write_number(sheet_, Row(), Column(), value, nullptr));
        tallies_.back().AddNumber(value);
    }
    void AddText(const std::string& text) {
        Check(worksheet_write_string(sheet_, Row(), Column(), text.c_str(), nullptr));
        tallies_.back().AddText();
    }
    void SkipCell() { Column(); }

    void CheckScratchFiles() {
        for (lxw_worksheet* sheet : sheets_) {
            if (std::fflush(sheet->optimize_tmpfile) != 0)
                throw std::runtime_error("cannot write the rows' scratch file: " +
                                         std::generic_category().message(errno));
            if (std::ferror(sheet->optimize_tmpfile))
                throw std::runtime_error("a write into the rows' scratch file failed");
        }
    }

    bool Finish(const std::filesystem::path& target, Yield& yield) {
        CheckScratchFiles();
        std::atomic<bool> stopped = false;
        std::future<bool> assembled = std::async(std::launch::async, [&] {
            Close();
            return CheckWrittenWorkbook(temporary_.Path(), tallies_, stopped);
        });
        while (assembled.wait_for(kAssemblyWait) != std::future_status::ready)
            if (yield.Pump()) stopped = true;
        if (!assembled.get() || stopped) return false;
        temporary_.MoveTo(target);
        return true;
    }

  private:
    lxw_row_t Row() const { return static_cast<lxw_row_t>(row_); }
    lxw_col_t Column() { return static_cast<lxw_col_t>(column_++); }

    void NextSheet() {
        sheet_ = workbook_add_worksheet(workbook_, nullptr);
        if (sheet_ == nullptr) throw std::runtime_error("cannot add a worksheet");
        sheets_.push_back(sheet_);
        tallies_.emplace_back();
        row_ = -1;
    }

    // Assembles the file; the workbook is gone afterwards whatever the outcome.
    void Close() {
        lxw_workbook* workbook = std::exchange(workbook_, nullptr);
        Check(workbook_close(workbook));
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

    ExportTemporary temporary_;
    std::int64_t rowsPerSheet_;
    std::string scratchFolder_;  // the library keeps a pointer to it
    lxw_workbook* workbook_ = nullptr;
    std::vector<lxw_worksheet*> sheets_;
    std::vector<SheetTally> tallies_;
    lxw_worksheet* sheet_ = nullptr;
    std::int64_t row_ = -1;
    int column_ = 0;
};

CheckedWorkbook::CheckedWorkbook(const std::filesystem::path& target, std::int64_t rowsPerSheet)
    : target_(target) {
    // Leftovers of killed writes in the target's folder go first.
    RemoveStaleExportTemporaries(FolderOf(target));
    writer_ = std::make_unique<Writer>(target, rowsPerSheet);
}

CheckedWorkbook::~CheckedWorkbook() = default;

void CheckedWorkbook::AddRow() {
    writer_->AddRow();
}
void CheckedWorkbook::AddInteger(std::int64_t value) {
    writer_->AddInteger(value);
}
void CheckedWorkbook::AddNumber(double value) {
    writer_->AddNumber(value);
}
void CheckedWorkbook::AddText(const std::string& text) {
    writer_->AddText(text);
}
void CheckedWorkbook::SkipCell() {
    writer_->SkipCell();
}
void CheckedWorkbook::AddCell(const ExportCell& cell) {
    if (const auto* integer = std::get_if<std::int64_t>(&cell))
        AddInteger(*integer);
    else if (const auto* real = std::get_if<double>(&cell))
        AddNumber(*real);
    else if (const auto* text = std::get_if<std::string>(&cell))
        AddText(*text);
    else
        SkipCell();
}
void CheckedWorkbook::CheckScratchFiles() {
    writer_->CheckScratchFiles();
}
bool CheckedWorkbook::WriteRows(const std::function<bool()>& next, Yield& yield,
                                const std::function<void(std::int64_t written)>& advanced) {
    std::int64_t written = 0;
    while (next()) {
        if (++written % kExportProgressStep == 0) {
            CheckScratchFiles();
            if (advanced) advanced(written);
        }
        if (yield.Pump()) return false;
    }
    CheckScratchFiles();
    return true;
}
bool CheckedWorkbook::Finish(Yield& yield) {
    return writer_->Finish(target_, yield);
}

}  // namespace quorvex
