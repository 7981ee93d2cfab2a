#include "store/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quorvex {

namespace {

// Read-only is enough for fsync, and works for files without write permission.
void FlushToDisk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path.string());
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        throw std::system_error(error, std::generic_category(), "fsync " + path.string());
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& source,
                           const std::filesystem::path& target) {
    std::filesystem::path partial = target;
    partial += ".partial";
    try {
        std::filesystem::remove(partial);  // left by an interrupted earlier attempt
        std::filesystem::copy_file(source, partial);
        FlushToDisk(partial);
        std::filesystem::rename(partial, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
    // The rename itself lives in the folder's entry list.
    FlushToDisk(target.parent_path().empty() ? "." : target.parent_path());
}

}  // namespace quorvex
