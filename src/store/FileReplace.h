#pragma once

#include <filesystem>
#include <string_view>

namespace quorvex {

// Puts a copy of source at target so that target holds, at every moment, either its old
// content or the complete new one: the copy goes into a sibling file (target + ".partial"),
// reaches the disk, and is then renamed over target. On failure the sibling is removed,
// target is untouched and the error propagates.
void ReplaceFileAtomically(const std::filesystem::path& source,
                           const std::filesystem::path& target);

// The last step of the same for a file written by other means: complete, once it has reached
// the disk, is renamed over target (the two lie in the same folder).
void MoveIntoPlace(const std::filesystem::path& complete, const std::filesystem::path& target);

// The same for a file written from content.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace quorvex
