#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quorvex::testing {

// Just enough of the zip format to read back what the export wrote: the central directory,
// then each member stored or deflated.
class ZipArchive {
  public:
    explicit ZipArchive(const std::filesystem::path& file);

    std::optional<std::string> Member(const std::string& name) const;
    const std::map<std::string, std::string>& members() const { return members_; }

  private:
    std::map<std::string, std::string> members_;
};

// Writes members as a zip file of stored members, each with the size and CRC-32 of its bytes
// unless crcFor names it: that one gets a CRC of other bytes.
void WriteStoredZip(const std::filesystem::path& file,
                    const std::map<std::string, std::string>& members,
                    const std::string& crcFor = {});

}  // namespace quorvex::testing
