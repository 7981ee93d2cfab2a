#pragma once

#include <filesystem>

#include "store/Settings.h"

namespace quorvex {

// Where the program's files live inside the data folder.
struct DataPaths {
    std::filesystem::path folder;
    std::filesystem::path database;       // folder + DbFileName
    std::filesystem::path backup;         // folder + DbBackupFileName
    std::filesystem::path settingsFile;   // folder + quorvex.ini
    std::filesystem::path lockFile;       // folder + quorvex.lock (single instance)
    std::filesystem::path exportFolders;  // folder + export-folders.txt (where exports went)
    std::filesystem::path upkeepRecord;   // folder + database-upkeep.txt (see UpkeepRecord.h)

    // File names from the settings are taken as names inside the folder: a leading
    // separator is dropped, so "/quorvex.db" and "quorvex.db" name the same file.
    static DataPaths In(const std::filesystem::path& folder, const Settings& settings);
};

}  // namespace quorvex
