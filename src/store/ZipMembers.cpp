/*
 * Reads a zip archive member by member and streams each member's unpacked bytes to a
 * ZipMemberReader. ZipFile finds the end record near the tail, lists the central directory as
 * Member entries, and locates each member's data past its local header. ReadStored copies stored
 * data and ReadDeflated inflates raw deflate data, both in pieces of up to kPieceSize bytes,
 * through Unpacked, which keeps a running size and CRC-32. ReadZipMembers compares these with the
 * directory entry only after the reader has seen every piece, and calls End only for members read
 * whole.
 */
#include "store/ZipMembers.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace quorvex {
namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndOfDirectorySize = 22;
constexpr std::size_t kLongestComment = 0xffff;
constexpr std::uint32_t kZip64Marker = 0xffffffff;
constexpr std::size_t kPieceSize = 1 << 20;

// Little-endian value of count bytes, at most 4: the bytes 0x34 0x12 give 0x1234.
std::uint32_t Le(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Values copied from one central directory entry; the sizes and offset fit 32 bits because ZIP64
// entries are refused.
struct Member {
    std::string name;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t packedSize;
    std::uint32_t size;
    std::uint32_t headerOffset;
};

class ZipFile {
  public:
    explicit ZipFile(const std::filesystem::path& path) : in_(path, std::ios::binary) {
        if (!in_) throw std::runtime_error("cannot open " + path.string());
        in_.seekg(0, std::ios::end);
        size_ = static_cast<std::uint64_t>(in_.tellg());
    }

    std::string Read(std::uint64_t offset, std::size_t count) {
        // Written so that offset + count cannot overflow: with size_ 120, Read(100, 30) throws
        // because 30 > 20.
        if (offset > size_ || count > size_ - offset) throw std::runtime_error("file ends early");
        std::string bytes(count, '\0');
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(bytes.data(), static_cast<std::streamsize>(count));
        if (!in_) throw std::runtime_error("cannot read the file");
        return bytes;
    }

    std::vector<Member> Directory() {
        // The end record is 22 bytes and may be followed by a comment of up to 0xffff bytes, so
        // only that much of the tail is searched.
        const std::size_t tailSize = static_cast<std::size_t>(
            std::min<std::uint64_t>(size_, kEndOfDirectorySize + kLongestComment));
        const std::string tail = Read(size_ - tailSize, tailSize);
        if (tailSize < kEndOfDirectorySize) throw std::runtime_error("not a zip file");
        // Scans backwards from the last place the record could start, so the signature nearest the
        // end wins.
        std::size_t end = tailSize - kEndOfDirectorySize;
        while (Le(&tail[end], 4) != kEndOfDirectory) {
            if (end == 0) throw std::runtime_error("not a zip file");
            --end;
        }
        // Offsets 10, 12 and 16 of the end record give the entry count, the directory's size and
        // its offset.
        const std::uint32_t entries = Le(&tail[end + 10], 2);
        const std::string directory = Read(Le(&tail[end + 16], 4), Le(&tail[end + 12], 4));
        std::vector<Member> members;
        std::size_t at = 0;
        for (std::uint32_t i = 0; i < entries; ++i) {
            // Each entry has 46 fixed bytes followed by its name, extra field and comment, whose
            // lengths sit at offsets 28, 30 and 32. The name must lie within the directory before
            // it is copied.
            if (at + 46 > directory.size() || Le(&directory[at], 4) != kDirectoryEntry ||
                at + 46 + Le(&directory[at + 28], 2) > directory.size())
                throw std::runtime_error("damaged central directory");
            const std::size_t nameLength = Le(&directory[at + 28], 2);
            Member member{directory.substr(at + 46, nameLength),
                          static_cast<std::uint16_t>(Le(&directory[at + 10], 2)),
                          Le(&directory[at + 16], 4),
                          Le(&directory[at + 20], 4),
                          Le(&directory[at + 24], 4),
                          Le(&directory[at + 42], 4)};
            // The marker means the real value is kept in ZIP64 data, so the member is refused
            // rather than read with a wrong size.
            if (member.packedSize == kZip64Marker || member.size == kZip64Marker ||
                member.headerOffset == kZip64Marker)
                throw std::runtime_error(member.name + ": ZIP64 is not read");
            members.push_back(std::move(member));
            at += 46 + nameLength + Le(&directory[at + 30], 2) + Le(&directory[at + 32], 2);
        }
        return members;
    }

    std::uint64_t DataOffset(const Member& member) {
        const std::string header = Read(member.headerOffset, 30);
        if (Le(header.data(), 4) != kLocalHeader) throw std::runtime_error("no local header");
        // The local header's own name and extra lengths, at 26 and 28, decide where the data
        // starts; they need not match the directory's.
        return std::uint64_t{member.headerOffset} + 30 + Le(&header[26], 2) + Le(&header[28], 2);
    }

  private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// Hands the unpacked bytes on and keeps the size and CRC of all handed on so far.
class Unpacked {
  public:
    explicit Unpacked(ZipMemberReader& reader) : reader_(reader) {}
    bool Add(const char* bytes, std::size_t count) {
        // Starting from crc32(0, nullptr, 0) and extending the value piece by piece gives the CRC
        // of all bytes passed on so far.
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count));
        size_ += count;
        return reader_.Data(std::string_view(bytes, count));
    }
    std::uint64_t size() const { return size_; }
    std::uint32_t crc() const { return static_cast<std::uint32_t>(crc_); }

  private:
    ZipMemberReader& reader_;
    uLong crc_ = crc32(0, nullptr, 0);
    std::uint64_t size_ = 0;
};

bool ReadStored(ZipFile& zip, const Member& member, Unpacked& out) {
    const std::uint64_t start = zip.DataOffset(member);
    for (std::uint64_t done = 0; done < member.packedSize;) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, member.packedSize - done));
        const std::string piece = zip.Read(start + done, count);
        if (!out.Add(piece.data(), piece.size())) return false;
        done += count;
    }
    return true;
}

bool ReadDeflated(ZipFile& zip, const Member& member, Unpacked& out) {
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header, which is how zip members hold
    // their data.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::runtime_error("cannot unpack");
    // Frees the inflate state on every way out, whether by return or by throw.
    struct End {
        z_stream& stream;
        ~End() { inflateEnd(&stream); }
    } end{stream};
    const std::uint64_t start = zip.DataOffset(member);
    std::uint64_t taken = 0;
    std::string packed;
    std::vector<char> unpacked(kPieceSize);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // New input is read only once inflate has used up the last piece; running out before the
        // stream ends means the data is cut short.
        if (stream.avail_in == 0) {
            if (taken == member.packedSize) throw std::runtime_error("packed data ends early");
            const std::size_t count = static_cast<std::size_t>(
                std::min<std::uint64_t>(kPieceSize, member.packedSize - taken));
            packed = zip.Read(start + taken, count);
            taken += count;
            stream.next_in = reinterpret_cast<Bytef*>(packed.data());
            stream.avail_in = static_cast<uInt>(count);
        }
        stream.next_out = reinterpret_cast<Bytef*>(unpacked.data());
        stream.avail_out = static_cast<uInt>(unpacked.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw std::runtime_error("packed data is damaged");
        // Passes on whatever this round produced, possibly nothing; a false from the reader stops
        // at once.
        if (!out.Add(unpacked.data(), unpacked.size() - stream.avail_out)) return false;
    }
    // The stream must end exactly at the member's packed size, with no input left unread.
    if (taken != member.packedSize || stream.avail_in != 0)
        throw std::runtime_error("packed data goes on past its end");
    return true;
}

}  // namespace

bool ReadZipMembers(const std::filesystem::path& path, ZipMemberReader& reader) {
    ZipFile zip(path);
    for (const Member& member : zip.Directory()) {
        try {
            reader.Begin(member.name);
            Unpacked out(reader);
            bool whole = false;
            if (member.method == Z_DEFLATED)
                whole = ReadDeflated(zip, member, out);
            else if (member.method == 0)
                whole = ReadStored(zip, member, out);
            else
                throw std::runtime_error("unknown packing method");
            // An abandoned reading returns without End and without the size and CRC check.
            if (!whole) return false;
            if (out.size() != member.size || out.crc() != member.crc)
                throw std::runtime_error("size or CRC differs from its directory entry");
            reader.End();
        } catch (const std::runtime_error& e) {
            // Every error is thrown again with the member's name in front, such as
            // "xl/workbook.xml: no local header".
            throw std::runtime_error(member.name + ": " + e.what());
        }
    }
    return true;
}

}  // namespace quorvex
