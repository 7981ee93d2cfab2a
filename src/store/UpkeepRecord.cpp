#include "store/UpkeepRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "store/FileReplace.h"

namespace quorvex {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecordTitle = "quorvex database upkeep 1\n";

// The database header: the format's name, the journal mode in bytes 18 and 19 (1 rollback
// journal, 2 WAL), the change counter in bytes 24 to 27, the page and free page counts.
constexpr std::size_t kHeaderSize = 100;
using Header = std::array<unsigned char, kHeaderSize>;
constexpr std::string_view kSqliteFormat{"SQLite format 3\0", 16};
constexpr unsigned char kRollbackJournal = 1;

std::optional<Header> ReadHeader(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Header header{};
    const ssize_t got = ::pread(fd, header.data(), header.size(), 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(header.size())) return std::nullopt;
    return header;
}

bool InRollbackJournalMode(const Header& header) {
    return std::string_view(reinterpret_cast<const char*>(header.data()), kSqliteFormat.size()) ==
               kSqliteFormat &&
           header[18] == kRollbackJournal && header[19] == kRollbackJournal;
}

// A journal, hot or not, means the file is not at rest: opening it may roll pages back.
bool JournalBeside(const fs::path& database) {
    for (const char* suffix : {"-journal", "-wal"}) {
        struct stat info {};
        if (::lstat((fs::path(database) += suffix).c_str(), &info) == 0 || errno != ENOENT)
            return true;
    }
    return false;
}

// Seconds with all nine digits of their nanoseconds.
std::string Time(const timespec& time) {
    const std::string nanoseconds = std::to_string(time.tv_nsec);
    return std::to_string(time.tv_sec) + "." + std::string(9 - nanoseconds.size(), '0') +
           nanoseconds;
}

// Three lines naming the file, where it lies on the disk with its size and times, and its
// header; nullopt when it cannot be read. Replacing the file gives it another inode, writing
// it moves its times, and a status change (its permissions, its links) moves the second time.
std::optional<std::string> DescribeFile(const char* role, const fs::path& file,
                                        const Header& header) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string text = std::string(role) + " " + file.string() + "\n";
    text += std::to_string(info.st_dev) + " " + std::to_string(info.st_ino) + " " +
            std::to_string(info.st_size) + " " + Time(info.st_mtim) + " " + Time(info.st_ctim) +
            "\n";
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const unsigned char byte : header) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text + "\n";
}

// The record the files would have now, or nullopt when no record may vouch for them.
std::optional<std::string> DescribeFiles(const DataPaths& paths) {
    const std::optional<Header> database = ReadHeader(paths.database);
    if (!database || !InRollbackJournalMode(*database) || JournalBeside(paths.database))
        return std::nullopt;
    const std::optional<Header> backup = ReadHeader(paths.backup);
    if (!backup) return std::nullopt;
    const std::optional<std::string> databaseText =
        DescribeFile("database", paths.database, *database);
    const std::optional<std::string> backupText = DescribeFile("backup", paths.backup, *backup);
    if (!databaseText || !backupText) return std::nullopt;
    return std::string(kRecordTitle) + *databaseText + *backupText;
}

}  // namespace

bool UpkeepStillHolds(const DataPaths& paths) {
    const std::optional<std::string> now = DescribeFiles(paths);
    if (!now) return false;
    std::error_code error;
    if (fs::file_size(paths.upkeepRecord, error) != now->size() || error) return false;
    std::ifstream record(paths.upkeepRecord, std::ios::binary);
    const std::string recorded{std::istreambuf_iterator<char>(record),
                               std::istreambuf_iterator<char>()};
    return record && recorded == *now;
}

void ForgetUpkeep(const DataPaths& paths) {
    fs::remove(paths.upkeepRecord);
}

void RecordUpkeep(const DataPaths& paths) noexcept {
    try {
        if (const std::optional<std::string> files = DescribeFiles(paths))
            WriteFileAtomically(paths.upkeepRecord, *files);
    } catch (...) {
        // No record: the next start does the whole upkeep again.
    }
}

}  // namespace quorvex
