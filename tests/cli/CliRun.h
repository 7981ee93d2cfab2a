#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvex::testing {

// What a run of the real quorvex-cli gave back.
struct CliResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs quorvex-cli with the arguments and waits for it; standard input is empty.
CliResult RunCli(const std::vector<std::string>& arguments);

// The same, started without waiting: the caller waits with Finish.
class RunningCli {
  public:
    explicit RunningCli(const std::vector<std::string>& arguments);
    ~RunningCli();
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    // Sends the signal, as a terminal's Ctrl+C sends SIGINT.
    void Signal(int signal);
    CliResult Finish();

  private:
    int pid_ = -1;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

}  // namespace quorvex::testing
