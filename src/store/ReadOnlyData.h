#pragma once

#include <filesystem>
#include <stdexcept>

namespace quorvex {

// Thrown when the data folder or the database file cannot be written. what() is the whole
// message for the player, so start-up shows it instead of the damaged-file message: a
// read-only folder is not damage and needs a different remedy.
class ReadOnlyData : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowReadOnlyFolder(const std::filesystem::path& folder);
[[noreturn]] void ThrowReadOnlyFile(const std::filesystem::path& file);
// The folder cannot take even its lock file: its disk is full.
[[noreturn]] void ThrowFullDataFolder(const std::filesystem::path& folder);

}  // namespace quorvex
