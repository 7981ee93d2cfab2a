/*
 * Forks a child that sets RLIMIT_FSIZE, runs body and sends back the text body returns through a
 * pipe. The parent reads until the pipe closes, then waits for the child. Exit status 3 means the
 * limit could not be set and 4 means body threw. Any nonzero status, or a child killed by a
 * signal, leaves finished false.
 */
#include "support/FileSizeLimit.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace quorvex::testing {

LimitedRun RunWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(channel[0]);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        // body runs even when setrlimit fails, but the status of 3 marks the run as not finished.
        int status = setrlimit(RLIMIT_FSIZE, &size) == 0 ? 0 : 3;
        std::string said;
        try {
            said = body();
        } catch (...) {
            status = 4;
        }
        (void)!write(channel[1], said.data(), said.size());
        // _exit ends the child without running the exit handlers or the stdio flushes it inherited
        // from the test process.
        _exit(status);
    }
    // The parent closes its own write end, so read can see end-of-file once the child's end
    // closes.
    close(channel[1]);
    LimitedRun run;
    char buffer[512];
    // The loop stops at end-of-file, which comes when the child exits. It also stops at the first
    // read error.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) run.said.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace quorvex::testing
