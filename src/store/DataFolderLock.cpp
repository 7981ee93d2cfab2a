#include "store/DataFolderLock.h"

#include <QLockFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "store/DataFolder.h"
#include "store/ReadOnlyData.h"

namespace quorvex {
namespace {

// Qt takes a lock for stale by the owner it names, and one that names another host never
// is: after a crash and a change of host name, or on a removable disk, it would shut the
// player out for good, and so would a lock that names none (its owner was killed between
// creating and writing it, or the disk was full). A running owner keeps an flock on its lock
// file for its whole session, which removeStaleLockFile respects, so whatever the lock names
// it is removed only when nobody holds it. The ".rmlock" keeps two copies that start together
// from both removing it, as Qt does for the locks it takes for stale itself.
bool TakeOverLockNobodyHolds(QLockFile& lock, const QString& lockFile) {
    QLockFile removal(lockFile + ".rmlock");
    if (!removal.tryLock(0)) return false;
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

// A running copy keeps an flock on its lock file for its whole session.
bool HeldByRunningCopy(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // releases the flock if this took it
    return held;
}

}  // namespace

struct DataFolderLock::Held {
    explicit Held(const QString& lockFile) : file(lockFile) {}
    QLockFile file;
};

DataFolderLock::DataFolderLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}

DataFolderLock::~DataFolderLock() = default;

std::unique_ptr<DataFolderLock> LockDataFolder(const DataPaths& paths) {
    std::filesystem::create_directories(paths.folder);
    if (!IsWritableFolder(paths.folder)) ThrowReadOnlyFolder(paths.folder);
    const QString lockFile = QString::fromStdString(paths.lockFile.string());
    auto held = std::make_unique<DataFolderLock::Held>(lockFile);
    QLockFile& lock = held->file;
    // The lock is held for the whole session, so only a dead owner makes it stale, never age.
    // Qt also takes a lock for stale when the process it names runs another program.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(std::move(held)));
    switch (lock.error()) {
        case QLockFile::LockFailedError:
            if (TakeOverLockNobodyHolds(lock, lockFile))
                return std::unique_ptr<DataFolderLock>(new DataFolderLock(std::move(held)));
            // A lock nobody holds that still cannot be taken over: the disk had no room for
            // the new one, which is no other copy running.
            if (!HeldByRunningCopy(paths.lockFile) && !FolderHasRoom(paths.folder))
                ThrowFullDataFolder(paths.folder);
            return nullptr;
        case QLockFile::PermissionError:
            ThrowReadOnlyFolder(paths.folder);
        default:
            if (!FolderHasRoom(paths.folder)) ThrowFullDataFolder(paths.folder);
            throw std::runtime_error("cannot lock the data folder");
    }
}

}  // namespace quorvex
