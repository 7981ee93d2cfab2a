#pragma once

#include <filesystem>
#include <string>

namespace quorvex::testing {

// A whole file as it lies on disk; throws when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);
// Replaces the file with bytes; throws when it cannot be written.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace quorvex::testing
