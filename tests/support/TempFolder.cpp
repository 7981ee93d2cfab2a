/*
 * Creates a uniquely named directory with mkdtemp. On destruction it removes that directory with
 * everything in it.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace quorvex::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-test-XXXXXX").string();
    // mkdtemp replaces the six X's inside pattern's own buffer, so afterwards pattern holds the
    // created name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Removal errors go into ignored, so the destructor does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace quorvex::testing
