#pragma once

#include <filesystem>

namespace quorvex {

// Puts a copy of source at target so that target holds, at every moment, either its old
// content or the complete new one: the copy goes into a sibling file (target + ".partial"),
// reaches the disk, and is then renamed over target. On failure the sibling is removed,
// target is untouched and the error propagates.
void ReplaceFileAtomically(const std::filesystem::path& source,
                           const std::filesystem::path& target);

}  // namespace quorvex
