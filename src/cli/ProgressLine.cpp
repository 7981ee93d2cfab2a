#include "cli/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "cli/Output.h"

namespace quorvex::cli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine() : shown_(::isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() {
    Clear();
}

void ProgressLine::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Draw(true);
}

void ProgressLine::SetRange(std::int64_t maximum) {
    maximum_ = maximum;
    value_ = 0;
}

void ProgressLine::SetValue(std::int64_t value) {
    value_ = value;
    Draw(false);
}

void ProgressLine::Clear() {
    if (!drawn_) return;
    std::fputs(kEraseLine, stderr);
    std::fflush(stderr);
    drawn_ = false;
}

void ProgressLine::Draw(bool now) {
    if (!shown_) return;
    // Generation reports hundreds of thousands of times on a full pick; the terminal needs
    // a few of them.
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = time;
    std::string done;
    if (maximum_ > 0) {
        const std::int64_t percent = std::clamp<std::int64_t>(value_ * 100 / maximum_, 0, 100);
        done = " " + std::to_string(percent) + "%";
    }
    // A line longer than the terminal would wrap, and the next one would no longer cover it.
    winsize terminal{};
    std::string caption = caption_;
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &terminal) == 0 && terminal.ws_col > done.size() + 1)
        caption = FitToWidth(caption_, terminal.ws_col - done.size() - 1);
    std::fprintf(stderr, "%s%s%s", kEraseLine, caption.c_str(), done.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

}  // namespace quorvex::cli
