#include "store/DataFolder.h"

#include "store/DeliveredSchema.h"

namespace quorvex {

bool IsNewDataFolder(const std::filesystem::path& folder) {
    return !std::filesystem::exists(folder) ||
           (std::filesystem::is_directory(folder) && std::filesystem::is_empty(folder));
}

void InitialiseNewDataFolder(const DataPaths& paths, const Settings& settings) {
    std::filesystem::create_directories(paths.folder);
    WriteSettings(settings, paths.settingsFile);
    CreateDeliveredDatabase(paths.database);
}

}  // namespace quorvex
