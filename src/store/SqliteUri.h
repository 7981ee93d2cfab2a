#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvex {

// An SQLite URI for a file: "file://" + the percent-encoded absolute path + "?mode=" + mode
// ("rw" opens an existing file, "rwc" may create it). Every file the store hands to SQLite
// goes through here, so no folder name ('?', '#', '%', "file:") can change which file opens.
std::string SqliteFileUri(const std::filesystem::path& file, std::string_view mode);

}  // namespace quorvex
