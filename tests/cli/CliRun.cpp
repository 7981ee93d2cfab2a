/*
 * Starts the built quorvex-cli as a child process with posix_spawn. Its standard input comes from
 * /dev/null, and its standard output and error go to two temporary files. Finish waits for the
 * child, reads both files and removes them. The destructor finishes any child that was not waited
 * for, and RunCli starts and finishes in one call.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

#include "support/FileBytes.h"

extern char** environ;

namespace quorvex::testing {
namespace {

// The process id and a random number keep the names apart, both between test processes and between
// runs within one.
std::filesystem::path OutputFile(const char* stream) {
    return std::filesystem::temp_directory_path() /
           ("quorvex-cli-test-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::random_device{}()) + "." + stream);
}

}  // namespace

RunningCli::RunningCli(const std::vector<std::string>& arguments)
    : out_(OutputFile("out")), err_(OutputFile("err")) {
    // argv[0] is the program path, which QUORVEX_CLI_PATH gives.
    std::vector<std::string> words{QUORVEX_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which must stay alive until posix_spawn returns; data() gives the
    // non-const char* that argv needs.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn returns an error number rather than setting errno, and the file actions are
    // destroyed whether or not the child started.
    const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
}

RunningCli::~RunningCli() {
    // pid_ is -1 once Finish has run, so a child is waited for only once.
    if (pid_ > 0) Finish();
}

void RunningCli::Signal(int signal) {
    ::kill(pid_, signal);
}

CliResult RunningCli::Finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    CliResult result;
    // A child ended by a signal gives -1, as CliResult documents.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(out_);
    result.err = ReadBytes(err_);
    std::filesystem::remove(out_);
    std::filesystem::remove(err_);
    return result;
}

CliResult RunCli(const std::vector<std::string>& arguments) {
    return RunningCli(arguments).Finish();
}

}  // namespace quorvex::testing
