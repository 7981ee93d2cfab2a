#include "store/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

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

void InitialiseNewDataFolder(const DataPaths& paths, const Settings& settings) {
    std::filesystem::create_directories(paths.folder);
    // The database first: if it cannot be made, the folder stays empty and counts as new at
    // the next start, instead of looking like a folder that lost its database.
    CreateDeliveredDatabase(paths.database);
    WriteSettings(settings, paths.settingsFile);
}

}  // namespace quorvex
