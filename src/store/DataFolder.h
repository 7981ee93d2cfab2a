#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "store/DataPaths.h"

namespace quorvex {

// A data folder is new when it does not exist yet or is empty. Call before anything is
// written into the folder (the single-instance lock included).
bool IsNewDataFolder(const std::filesystem::path& folder);

// Whether this process may create and remove files in the folder. Asked before anything is
// written, so a read-only folder is told apart from a damaged database.
bool IsWritableFolder(const std::filesystem::path& folder);
// False when the disk holding the folder refuses a small file for want of room.
bool FolderHasRoom(const std::filesystem::path& folder);

// The ending of a start that failed on a disk without room, naming the data folder's or the
// temporary folder's disk (the backup refresh, the compaction and the scratch distribution
// database write there) with the space left and the startNeeds bytes a start writes there;
// nullopt when both have room and the failure was something else.
std::optional<std::string> FullDiskAtStart(const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& tempFolder,
                                           std::int64_t startNeeds);

// Sets up a new data folder: creates it, writes the settings file with the defaults and
// creates the delivered database from the program's own schema.
void InitialiseNewDataFolder(const DataPaths& paths, const Settings& settings);

}  // namespace quorvex
