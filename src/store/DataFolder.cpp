#include "store/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "store/DeliveredSchema.h"

namespace quorvex {

bool IsNewDataFolder(const std::filesystem::path& folder) {
    return !std::filesystem::exists(folder) ||
           (std::filesystem::is_directory(folder) && std::filesystem::is_empty(folder));
}

// With the effective ids, as the files will be opened; a read-only mount counts for root too.
bool IsWritableFolder(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool FolderHasRoom(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".quorvex-room-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno != ENOSPC && errno != EDQUOT;
    // A page's worth: a lock file or a journal's first page needs no more.
    const std::string page(4096, '\0');
    const ssize_t written = ::write(fd, page.data(), page.size());
    const int error = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (written == static_cast<ssize_t>(page.size())) return true;
    return written >= 0 || (error != ENOSPC && error != EFBIG && error != EDQUOT);
}

void InitialiseNewDataFolder(const DataPaths& paths, const Settings& settings) {
    std::filesystem::create_directories(paths.folder);
    // The database first: if it cannot be made, the folder stays empty and counts as new at
    // the next start, instead of looking like a folder that lost its database.
    CreateDeliveredDatabase(paths.database);
    WriteSettings(settings, paths.settingsFile);
}

}  // namespace quorvex
