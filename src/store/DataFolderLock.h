#pragma once

#include <memory>

#include "store/DataPaths.h"

namespace quorvex {

// The data folder held by this process, released when dropped. What holds it stays inside
// the store, so the window's and the command-line program's headers need nothing of it.
class DataFolderLock {
  public:
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    struct Held;
    explicit DataFolderLock(std::unique_ptr<Held> held);
    friend std::unique_ptr<DataFolderLock> LockDataFolder(const DataPaths& paths);

    std::unique_ptr<Held> held_;
};

// Takes the data folder for this process: the window and the command-line program both hold
// it for their whole session, so neither starts on a folder the other is using. Creates the
// folder when it is missing. nullptr when another running copy holds it; throws ReadOnlyData
// for a folder that cannot take the lock (read-only, or a full disk), and std::runtime_error
// when the lock cannot be taken for any other reason.
std::unique_ptr<DataFolderLock> LockDataFolder(const DataPaths& paths);

}  // namespace quorvex
