#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace quorvex {

// The folders the player exported into lately, newest first, kept in a small UTF-8 text file
// in the data folder (one folder a line). A killed export leaves its hidden temporary in the
// target's folder; this list lets the next start find and clear it, and offers the newest
// folder to the next export.
class ExportFolders {
  public:
    static constexpr std::size_t kRemembered = 10;

    explicit ExportFolders(std::filesystem::path listFile);

    std::vector<std::filesystem::path> Folders() const;
    std::optional<std::filesystem::path> Newest() const;

    // Puts folder first, before an export into it begins. A list that cannot be written
    // (a full disk) stays as it was: the export's own sweep still clears that folder.
    void Remember(const std::filesystem::path& folder) const;

    // Clears the leftovers of killed exports in every remembered folder.
    void ClearLeftovers() const;

  private:
    std::filesystem::path listFile_;
};

}  // namespace quorvex
