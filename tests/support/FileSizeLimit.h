#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>

namespace quorvex::testing {

// What a body run under a file size limit said, and whether it ran to its end.
struct LimitedRun {
    bool finished = false;  // the child exited normally with status 0
    std::string said;
};

// Runs body in a child process whose files may grow to at most limit bytes, as on a disk
// that fills up: writes beyond it fail, and SIGXFSZ is ignored so the process goes on. The
// text body returns comes back; a body that throws, or a limit that cannot be set, makes a
// run that did not finish.
LimitedRun RunWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body);

}  // namespace quorvex::testing
