#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvex::testing {

// Points the system's temporary directory at folder while alive.
class ScopedTempDirectory {
  public:
    explicit ScopedTempDirectory(const std::filesystem::path& folder);
    ~ScopedTempDirectory();
    ScopedTempDirectory(const ScopedTempDirectory&) = delete;
    ScopedTempDirectory& operator=(const ScopedTempDirectory&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace quorvex::testing
