#include "store/export/ExportTemporary.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quorvex {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = ".xlsx.";
constexpr std::size_t kUniqueLength = 6;  // mkostemp's XXXXXX

// Every temporary carries ".xlsx." before its unique part, whatever the target is called,
// so the sweep can know them all by one pattern and nothing else.
std::string TemporaryPattern(const fs::path& target) {
    std::string name = "." + target.filename().string();
    if (!name.ends_with(".xlsx")) name += ".xlsx";
    return (target.parent_path() / (name + ".XXXXXX")).string();
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() < 2 + kMarker.size() + kUniqueLength || name.front() != '.') return false;
    const std::string_view unique = name.substr(name.size() - kUniqueLength);
    const bool letters = std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    return letters &&
           name.substr(name.size() - kUniqueLength - kMarker.size(), kMarker.size()) == kMarker;
}

// A running export holds its temporary locked; a killed one's lock went with its process.
// Read-write, because on network file systems flock becomes a write lock.
void RemoveIfUnlocked(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(file.c_str());
    ::close(fd);
}

}  // namespace

ExportTemporary::ExportTemporary(const fs::path& target) {
    const std::string pattern = TemporaryPattern(target);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    lock_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (lock_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
    path_ = name.data();
    // Where the file system has no locks the file stays unlocked, and so does every other
    // export's: the sweep then removes nothing, which is the safe side.
    ::flock(lock_, LOCK_EX | LOCK_NB);
}

ExportTemporary::~ExportTemporary() {
    if (!path_.empty()) ::unlink(path_.c_str());
    // Unlocked only once gone, so a sweep never takes it for a leftover meanwhile.
    ::close(lock_);
}

void ExportTemporary::MoveTo(const fs::path& target) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(lock_, 0666 & ~mask);
    fs::rename(path_, target);
    path_.clear();
}

void RemoveStaleExportTemporaries(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (IsTemporaryName(it->path().filename().string()) &&
            it->symlink_status(typeError).type() == fs::file_type::regular)
            RemoveIfUnlocked(it->path());
    }
}

void WriteFileInPlace(const fs::path& target,
                      const std::function<void(const fs::path& file)>& fill) {
    RemoveStaleExportTemporaries(target.has_parent_path() ? target.parent_path() : ".");
    ExportTemporary temporary(target);
    fill(temporary.Path());
    temporary.MoveTo(target);
}

}  // namespace quorvex
