#include "store/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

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

// Writes size bytes to fd; 0, or the system's reason for the write that failed.
int WriteAll(int fd, const char* data, std::size_t size) {
    for (std::size_t put = 0; put < size;) {
        const ssize_t n = ::write(fd, data + put, size - put);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        put += static_cast<std::size_t>(n);
    }
    return 0;
}

// A plain copy whose failures carry the system's own reason: the library's copy reports a
// write the disk refused for want of room as an input/output error, and a full disk has to
// be told apart from a damaged one.
void CopyContents(const std::filesystem::path& source, const std::filesystem::path& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw std::system_error(errno, std::generic_category(), "open " + source.string());
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        throw std::system_error(error, std::generic_category(), "create " + target.string());
    }
    std::vector<char> buffer(1 << 20);
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        error = WriteAll(out, buffer.data(), static_cast<std::size_t>(got));
        if (error != 0) break;
    }
    ::close(in);
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "copy to " + target.string());
    // The copy is as readable as the original was.
    std::filesystem::permissions(target, std::filesystem::status(source).permissions());
}

void WriteContents(const std::filesystem::path& target, std::string_view content) {
    // As the umask allows, like any other file of the folder.
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0)
        throw std::system_error(errno, std::generic_category(), "create " + target.string());
    int error = WriteAll(out, content.data(), content.size());
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "write " + target.string());
}

// Fills a sibling of target (target + ".partial") with fill, puts it on the disk and renames
// it over target; on failure the sibling goes and target stays as it was.
template <typename Fill>
void PutInPlace(const std::filesystem::path& target, Fill fill) {
    std::filesystem::path partial = target;
    partial += ".partial";
    try {
        std::filesystem::remove(partial);  // left by an interrupted earlier attempt
        fill(partial);
        MoveIntoPlace(partial, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

}  // namespace

void MoveIntoPlace(const std::filesystem::path& complete, const std::filesystem::path& target) {
    FlushToDisk(complete);
    std::filesystem::rename(complete, target);
    // The rename itself lives in the folder's entry list.
    FlushToDisk(target.parent_path().empty() ? "." : target.parent_path());
}

void ReplaceFileAtomically(const std::filesystem::path& source,
                           const std::filesystem::path& target) {
    PutInPlace(target,
               [&](const std::filesystem::path& partial) { CopyContents(source, partial); });
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view content) {
    PutInPlace(target,
               [&](const std::filesystem::path& partial) { WriteContents(partial, content); });
}

}  // namespace quorvex
