#pragma once

#include <filesystem>

namespace quorvex {

// This user's own folder "quorvex-<uid>" inside GetTempDirectory(), created with owner-only
// permissions when missing. Scratch files live there because the system's folder is shared:
// another user's leftover file of the same name could not be removed there, and a file
// created there between our removal and our write could be swapped for one of theirs.
// Throws std::runtime_error when the folder cannot be created, or exists as something other
// than a directory (a link included) of this user with no group or other permissions; it is
// never repaired, since it may be someone else's. When the system reports no temporary
// directory the result is empty, so the files go to the current folder as they always have.
std::filesystem::path PrivateTempDirectory();

}  // namespace quorvex
