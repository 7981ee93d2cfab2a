#include "store/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quorvex {

namespace {

void FlushToDisk(const std::filesystem::path& path, int openFlags) {
    const int fd = ::open(path.c_str(), openFlags | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path.string());
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) throw std::system_error(error, std::generic_category(), "fsync " + path.string());
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& source,
                           const std::filesystem::path& target) {
    std::filesystem::path partial = target;
    partial += ".partial";
    try {
        std::filesystem::copy_file(source, partial,
                                   std::filesystem::copy_options::overwrite_existing);
        FlushToDisk(partial, O_WRONLY);
        std::filesystem::rename(partial, target);
    } catch (...) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(partial, ignored)) std::filesystem::remove(partial, ignored);
        throw;
    }
    // The rename itself lives in the folder's entry list.
    FlushToDisk(target.parent_path().empty() ? "." : target.parent_path(), O_RDONLY | O_DIRECTORY);
}

}  // namespace quorvex
