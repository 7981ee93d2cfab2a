#pragma once

#include <filesystem>
#include <functional>

namespace quorvex {

// The hidden file ".<name>.xlsx.XXXXXX" beside an export's target that holds the workbook
// until it is complete. Beside the target, so the rename at the end never crosses file
// systems. It is locked (flock) for as long as it is in use, which tells it apart from the
// leftover of an export that was killed. Removed when dropped unless handed over.
class ExportTemporary {
  public:
    // Throws std::system_error when the file cannot be made.
    explicit ExportTemporary(const std::filesystem::path& target);
    ~ExportTemporary();
    ExportTemporary(const ExportTemporary&) = delete;
    ExportTemporary& operator=(const ExportTemporary&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Renames the finished file to target, with the permissions of any new file rather than
    // the private ones it was made with. Throws std::filesystem::filesystem_error.
    void MoveTo(const std::filesystem::path& target);

  private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// Removes from folder every file named like an ExportTemporary that no running export
// holds: the leftovers of exports that were killed. Nothing else is touched, and a file
// that cannot be removed is left; the folder may be missing.
void RemoveStaleExportTemporaries(const std::filesystem::path& folder);

// Puts a file that fill writes at the path it is given in target's place, as the checked
// workbook puts its own: the leftovers of killed exports in target's folder go first, fill
// writes into a new ExportTemporary, and that is renamed to target once fill returns. A
// failure, fill's own exception among them, leaves target as it was and no temporary.
void WriteFileInPlace(const std::filesystem::path& target,
                      const std::function<void(const std::filesystem::path& file)>& fill);

}  // namespace quorvex
