/*
 * Works out where each of the program's files lies inside a data folder; only the database and
 * backup names come from the settings, the other names are fixed.
 */
#include "store/DataPaths.h"

#include <string_view>

namespace quorvex {

namespace {

std::filesystem::path NameInFolder(const std::filesystem::path& folder, std::string_view name) {
    // Leading slashes and backslashes are skipped because operator/ with an absolute right side
    // discards the folder, so "/quorvex.db" would otherwise name a file at the root.
    const auto start = name.find_first_not_of("/\\");
    return folder / (start == std::string_view::npos ? std::string_view{} : name.substr(start));
}

}  // namespace

DataPaths DataPaths::In(const std::filesystem::path& folder, const Settings& settings) {
    DataPaths paths;
    paths.folder = folder;
    paths.database = NameInFolder(folder, settings.dbFileName);
    paths.backup = NameInFolder(folder, settings.dbBackupFileName);
    paths.settingsFile = folder / kSettingsFileName;
    paths.lockFile = folder / "quorvex.lock";
    paths.exportFolders = folder / "export-folders.txt";
    paths.upkeepRecord = folder / "database-upkeep.txt";
    return paths;
}

}  // namespace quorvex
