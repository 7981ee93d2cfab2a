#pragma once

#include <QLockFile>

#include <memory>

#include "store/DataPaths.h"

namespace quorvex {

// Takes the data folder for this process: the window and the command-line program both hold
// it for their whole session, so neither starts on a folder the other is using. Creates the
// folder when it is missing. nullptr when another running copy holds it; throws ReadOnlyData
// for a folder that cannot take the lock (read-only, or a full disk), and std::runtime_error
// when the lock cannot be taken for any other reason.
std::unique_ptr<QLockFile> LockDataFolder(const DataPaths& paths);

}  // namespace quorvex
