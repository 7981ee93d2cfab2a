#include "cli/CliDriverView.h"

namespace quorvex::cli {
namespace {

// The newest entry stands first in the tip box, ended by an empty line.
std::string NewestTipEntry(const std::string& text) {
    return text.substr(0, text.find("\r\n\r\n"));
}

}  // namespace

CliDriverView::CliDriverView(Report& report, ProgressLine& progress, Interrupt& interrupt)
    : report_(report), progress_(progress), interrupt_(interrupt) {}

void CliDriverView::BeginPhase(const std::string& caption, std::int64_t total) {
    if (!caption.empty()) progress_.SetCaption(caption);
    progress_.SetRange(total);
}

void CliDriverView::AdvancePhase(std::int64_t done) {
    progress_.SetValue(done);
}

void CliDriverView::SetProgressMaximum(int maximum) {
    maximum_ = maximum;
    progress_.SetRange(maximum);
}

void CliDriverView::SetProgress(int value) {
    // A value above the maximum leaves the bar as it is.
    if (value <= maximum_) progress_.SetValue(value);
}

void CliDriverView::ShowTip(const std::string& text, bool) {
    report_.AddTip(NewestTipEntry(text));
}

void CliDriverView::SetFrameCaption(const std::string& text) {
    if (!text.empty()) progress_.SetCaption(text);
}

void CliDriverView::OpenExportedFile(const std::filesystem::path& file) {
    report_.AddMessage("已导出到“" + file.string() + "”", MessageIcon::Information);
}

}  // namespace quorvex::cli
