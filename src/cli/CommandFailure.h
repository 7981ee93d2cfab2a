#pragma once

#include <stdexcept>
#include <string>

namespace quorvex::cli {

// The exit statuses of quorvex-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;         // a step failed or had nothing to work on
inline constexpr int kExitUsage = 2;          // the arguments were not understood
inline constexpr int kExitFolderInUse = 3;    // another copy holds the data folder
inline constexpr int kExitInterrupted = 130;  // Ctrl+C stopped a step, as 128 + SIGINT

// Ends a command with an exit status; what() is the one-line reason for standard error.
class CommandFailure : public std::runtime_error {
  public:
    CommandFailure(int status, const std::string& reason)
        : std::runtime_error(reason), status_(status) {}
    int Status() const { return status_; }

  private:
    int status_;
};

}  // namespace quorvex::cli
