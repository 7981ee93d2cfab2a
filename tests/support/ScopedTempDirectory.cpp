/*
 * Sets TMPDIR to folder for the object's lifetime. On destruction it restores the earlier value,
 * or removes the variable if it was unset before.
 */
#include "support/ScopedTempDirectory.h"

#include <stdlib.h>

namespace quorvex::testing {

ScopedTempDirectory::ScopedTempDirectory(const std::filesystem::path& folder) {
    if (const char* value = getenv("TMPDIR")) previous_ = value;
    // The 1 overwrites any value already set.
    setenv("TMPDIR", folder.c_str(), 1);
}

ScopedTempDirectory::~ScopedTempDirectory() {
    // A variable that was unset before is removed again, not left set to an empty string.
    if (previous_) {
        setenv("TMPDIR", previous_->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace quorvex::testing
