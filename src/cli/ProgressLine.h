#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace quorvex::cli {

// The progress of a long step on standard error, one line redrawn in place a few times a
// second: the step's caption and how far it got. Shown only when standard error is a
// terminal, so scripts and logs see nothing of it.
class ProgressLine {
  public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void SetCaption(const std::string& caption);
    // maximum 0: a phase of unknown length, shown by its caption alone.
    void SetRange(std::int64_t maximum);
    void SetValue(std::int64_t value);
    // Removes the line, before the command prints its results.
    void Clear();

  private:
    void Draw(bool now);

    bool shown_;
    bool drawn_ = false;
    std::string caption_;
    std::int64_t maximum_ = 0;
    std::int64_t value_ = 0;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace quorvex::cli
