#include "cli/ProgressLine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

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
    std::string line = caption_;
    if (maximum_ > 0) {
        const std::int64_t percent = std::clamp<std::int64_t>(value_ * 100 / maximum_, 0, 100);
        line += " " + std::to_string(percent) + "%";
    }
    std::fprintf(stderr, "%s%s", kEraseLine, line.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

}  // namespace quorvex::cli
