#include "store/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "store/DeliveredSchema.h"
#include "store/DiskFull.h"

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
    // A page's worth: a lock file or a journal's first page needs no more. A disk that fills
    // up takes part of a write and refuses the rest.
    const std::string page(4096, '\0');
    std::size_t put = 0;
    int error = 0;
    while (put < page.size()) {
        const ssize_t n = ::write(fd, page.data() + put, page.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        put += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return error != ENOSPC && error != EFBIG && error != EDQUOT;
}

std::optional<std::string> FullDiskAtStart(const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& tempFolder,
                                           std::int64_t startNeeds) {
    const auto ending = [startNeeds](const std::filesystem::path& folder) {
        std::error_code error;
        const auto space = std::filesystem::space(folder, error);
        return "”所在的磁盘已满,程序无法启动,即将退出！剩余 " +
               (error ? std::string("很少")
                      : SpaceLeftText(static_cast<std::int64_t>(space.available))) +
               ",启动约需 " + SpaceNeededText(startNeeds) + "。请腾出磁盘空间后再启动。";
    };
    if (std::filesystem::is_directory(dataFolder) && !FolderHasRoom(dataFolder))
        return "数据文件夹“" + dataFolder.string() + ending(dataFolder);
    if (!tempFolder.empty() && std::filesystem::is_directory(tempFolder) &&
        !FolderHasRoom(tempFolder))
        return "临时文件夹“" + tempFolder.string() + ending(tempFolder);
    return std::nullopt;
}

void InitialiseNewDataFolder(const DataPaths& paths, const Settings& settings) {
    std::filesystem::create_directories(paths.folder);
    // The database first: if it cannot be made, the folder stays empty and counts as new at
    // the next start, instead of looking like a folder that lost its database.
    CreateDeliveredDatabase(paths.database);
    WriteSettings(settings, paths.settingsFile);
}

}  // namespace quorvex
