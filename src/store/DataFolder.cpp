#include "store/DataFolder.h"

#include "store/DeliveredSchema.h"

namespace quorvex {

bool IsNewDataFolder(const std::filesystem::path& folder) {
    return !std::filesystem::exists(folder) ||
           (std::filesystem::is_directory(folder) && std::filesystem::is_empty(folder));
}

void InitialiseNewDataFolder(const DataPaths& paths, const Settings& settings) {
    std::filesystem::create_directories(paths.folder);
    // The database first: if it cannot be made, the folder stays empty and counts as new at
    // the next start, instead of looking like a folder that lost its database.
    CreateDeliveredDatabase(paths.database);
    WriteSettings(settings, paths.settingsFile);
}

}  // namespace quorvex
