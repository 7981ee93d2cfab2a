/*
 * Reads and writes just enough of the zip format for the tests. ZipArchive reads the whole file
 * and scans backwards for the end-of-central-directory record. It then walks the central
 * directory, jumping to each local header to find the member's data, and inflates deflated
 * members. WriteStoredZip builds the reverse: stored local entries, a central directory that
 * repeats their fields, then the end record. All fields are little-endian; Bytes reads them and
 * Put16 and Put32 write them.
 */
#include "support/ZipTestFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace quorvex::testing {
namespace {

class Bytes {
  public:
    explicit Bytes(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint16_t U16(std::size_t at) const {
        // The first byte is the low one: for example, 0x50 then 0x4b read as 0x4b50.
        return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
    }
    std::uint32_t U32(std::size_t at) const {
        return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }
    std::string Sub(std::size_t at, std::size_t count) const { return bytes_.substr(at, count); }
    std::size_t size() const { return bytes_.size(); }

  private:
    unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::string bytes_;
};

// Method 0 means stored, and the bytes come back as they are. Any other method is inflated as raw
// deflate: the negative window bits mean there is no zlib header.
std::string Unpack(std::uint16_t method, const std::string& packed, std::size_t size) {
    if (method == 0) return packed;
    std::string out(size, '\0');
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A single call with Z_FINISH is enough, because all the input is given and the output is
    // exactly the size the directory records. Any other result is reported, but out is still
    // returned.
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    EXPECT_EQ(result, Z_STREAM_END);
    return out;
}

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8 & 0xff);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

std::uint32_t Crc(const std::string& bytes) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes(std::string(std::istreambuf_iterator<char>(in), {}));
    // The end record is at least 22 bytes long. The scan moves back past any trailing comment
    // until it finds the record's signature.
    std::size_t end = bytes.size() - 22;
    while (end > 0 && bytes.U32(end) != 0x06054b50) --end;
    // The end record holds the entry count at offset 10 and the directory's start at offset 16.
    const std::uint16_t entries = bytes.U16(end + 10);
    std::size_t at = bytes.U32(end + 16);
    for (int i = 0; i < entries; ++i) {
        // A central entry holds the method at 10, the packed and full sizes at 20 and 24, the name
        // length at 28, the local header's offset at 42 and the name at 46.
        const std::uint16_t method = bytes.U16(at + 10);
        const std::uint32_t packed = bytes.U32(at + 20);
        const std::uint32_t size = bytes.U32(at + 24);
        const std::uint16_t nameLength = bytes.U16(at + 28);
        const std::size_t header = bytes.U32(at + 42);
        const std::string name = bytes.Sub(at + 46, nameLength);
        // The local header has 30 fixed bytes, then its own name and extra field. Their lengths,
        // at 26 and 28, can differ from the central entry's.
        const std::size_t data = header + 30 + bytes.U16(header + 26) + bytes.U16(header + 28);
        members_[name] = Unpack(method, bytes.Sub(data, packed), size);
        // The next entry follows 46 fixed bytes, then the name, the extra field (length at 30) and
        // the comment (length at 32).
        at += 46 + nameLength + bytes.U16(at + 30) + bytes.U16(at + 32);
    }
}

std::optional<std::string> ZipArchive::Member(const std::string& name) const {
    const auto found = members_.find(name);
    if (found == members_.end()) return std::nullopt;
    return found->second;
}

void WriteStoredZip(const std::filesystem::path& file,
                    const std::map<std::string, std::string>& members, const std::string& crcFor) {
    constexpr unsigned kVersion = 20;
    // In the DOS date format, day 1 plus month 1 shifted left 5, in year 0 counted from 1980,
    // gives 1 | 0x20 = 0x21.
    constexpr unsigned kJanuary1980 = 0x21;
    std::string zip;
    std::string directory;
    for (const auto& [name, bytes] : members) {
        // Appending "?" before taking the CRC makes the stored value not match the member's bytes.
        const std::uint32_t crc = Crc(name == crcFor ? bytes + "?" : bytes);
        const auto size = static_cast<std::uint32_t>(bytes.size());
        // common holds the fields that the local header repeats after its signature and the
        // central entry repeats after its version-made-by field.
        std::string common;
        Put16(common, kVersion);
        Put16(common, 0);  // flags
        Put16(common, 0);  // stored
        Put16(common, 0);  // time
        Put16(common, kJanuary1980);
        Put32(common, crc);
        Put32(common, size);
        // Members are stored, not compressed, so the packed size and the full size are the same.
        Put32(common, size);
        Put16(common, static_cast<unsigned>(name.size()));
        Put16(common, 0);  // extra field
        // The offset is taken before the local header is appended, so the central entry points at
        // the header's signature.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        Put32(zip, 0x04034b50);
        zip += common + name + bytes;
        Put32(directory, 0x02014b50);
        Put16(directory, kVersion);
        directory += common;
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    Put32(zip, 0x06054b50);
    // The disk numbers are 0. Both entry counts are the same because everything is on one disk.
    // The last field is a comment length of 0.
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<unsigned>(members.size()));
    Put16(zip, static_cast<unsigned>(members.size()));
    Put32(zip, static_cast<std::uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    // Iterating the map writes the members in name order.
    std::ofstream(file, std::ios::binary) << zip;
}

}  // namespace quorvex::testing
