#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvex {

// Takes the members of a zip file one after another, each unpacked in pieces.
class ZipMemberReader {
  public:
    virtual ~ZipMemberReader() = default;
    virtual void Begin(const std::string& name) = 0;
    // Returns false to abandon the reading.
    virtual bool Data(std::string_view piece) = 0;
    virtual void End() = 0;
};

// Unpacks every member of the zip file at path, in the order of its central directory, into
// reader, and checks each against the size and CRC-32 its directory entry records, so what
// reader is given is what the file holds. Stored and deflated members are read; ZIP64 is
// not. Throws std::runtime_error naming the first member that cannot be read whole; returns
// false when reader abandoned the reading.
bool ReadZipMembers(const std::filesystem::path& path, ZipMemberReader& reader);

}  // namespace quorvex
