/*
 * Turns a disk without room into the Chinese messages shown to the player, measuring free space
 * with std::filesystem::space and giving sizes in KB or MB. When the space cannot be read, the
 * messages give a fixed phrase instead of a number. DiskFullExplanation answers only SQLite's
 * full-disk error, and DiskFullLine puts its text after a blank line.
 */
#include "store/DiskFull.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace quorvex {

// Rounds up, so 1 byte gives "1 MB" and 1048577 bytes give "2 MB".
std::string MegabytesText(std::int64_t bytes) {
    constexpr std::int64_t kMegabyte = 1024 * 1024;
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

namespace {

constexpr std::int64_t kKilobyte = 1024;
constexpr std::int64_t kMegabyte = 1024 * kKilobyte;

std::string SizeText(std::int64_t bytes, bool roundUp) {
    // Anything below 1 MB is given in KB. For 1536 bytes, rounding down gives "1 KB" and rounding
    // up gives "2 KB".
    const std::int64_t unit = bytes < kMegabyte ? kKilobyte : kMegabyte;
    const std::int64_t count = roundUp ? (bytes + unit - 1) / unit : bytes / unit;
    return std::to_string(count) + (unit == kKilobyte ? " KB" : " MB");
}

}  // namespace

std::string SpaceLeftText(std::int64_t bytes) {
    // Space left rounds down, so the message never shows more room than there is.
    return SizeText(bytes, false);
}

std::string SpaceNeededText(std::int64_t bytes) {
    // Space needed rounds up, so the message never shows less than the operation needs.
    return SizeText(bytes, true);
}

std::string NoRoomExplanation(const std::filesystem::path& folder, std::int64_t needed) {
    std::error_code error;
    const auto space = std::filesystem::space(folder, error);
    const std::string left =
        error ? std::string("很少") : SpaceLeftText(static_cast<std::int64_t>(space.available));
    return "文件夹(" + folder.string() + ")所在的磁盘已满：剩余 " + left +
           (needed > 0 ? ",本次操作约需 " + SpaceNeededText(needed) : std::string()) +
           "。请腾出磁盘空间后再试。";
}

std::string DiskFullExplanation(SQLite::Database& db, const SQLite::Exception& failure,
                                std::int64_t bytesToAdd) {
    if (failure.getErrorCode() != SQLITE_FULL) return {};
    const char* file = sqlite3_db_filename(db.getHandle(), "main");
    const std::filesystem::path database = file != nullptr ? file : "";
    std::error_code error;
    const auto size = std::filesystem::file_size(database, error);
    // The estimate is the database's current size plus bytesToAdd; an unreadable size counts as 0.
    const std::int64_t needed = (error ? 0 : static_cast<std::int64_t>(size)) + bytesToAdd;
    const auto space = std::filesystem::space(database.parent_path(), error);
    const std::string left =
        error ? std::string("很少") : SpaceLeftText(static_cast<std::int64_t>(space.available));
    return "数据文件夹(" + database.parent_path().string() + ")所在的磁盘已满：剩余 " + left +
           ",本次操作约需 " + SpaceNeededText(needed) + "。请腾出磁盘空间后再试。";
}

std::string SpaceShortage(const std::filesystem::path& folder, std::int64_t needed) {
    std::error_code error;
    const auto space = std::filesystem::space(folder, error);
    // Returns empty text when the space cannot be read or is enough, so only a known shortage is
    // reported.
    if (error || static_cast<std::int64_t>(space.available) >= needed) return {};
    return "文件夹(" + folder.string() + ")所在的磁盘空间不足：剩余 " +
           SpaceLeftText(static_cast<std::int64_t>(space.available)) + ",本次操作约需 " +
           SpaceNeededText(needed) + "。请腾出磁盘空间后再试。";
}

std::string DiskFullLine(SQLite::Database& db, const SQLite::Exception& failure,
                         std::int64_t bytesToAdd) {
    const std::string explanation = DiskFullExplanation(db, failure, bytesToAdd);
    // Empty text stays empty, so a caller can append the result to any message.
    return explanation.empty() ? explanation : "\r\n\r\n" + explanation;
}

}  // namespace quorvex
