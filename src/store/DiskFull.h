#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace quorvex {

// Bytes as whole megabytes, rounded up: "3 MB".
std::string MegabytesText(std::int64_t bytes);

// A disk's free space and what a step needs, each in the unit that shows it: whole kilobytes
// below a megabyte, whole megabytes from there on. The space left is rounded down and the
// need up, so a shortage never reads as "剩余 1 MB,本次操作约需 1 MB".
std::string SpaceLeftText(std::int64_t bytes);
std::string SpaceNeededText(std::int64_t bytes);

// What a write that the disk had no room for tells the player, after the words of what could
// not be written: the folder whose disk is full, the space left and, when known (above 0),
// what the step needs.
std::string NoRoomExplanation(const std::filesystem::path& folder, std::int64_t needed);

// When a write failed because the disk holding the database is full, the sentence that says
// so: the space left and roughly what the step needs (the database's size, which bounds its
// rollback journal, plus bytesToAdd of new rows). Empty for any other failure, whose message
// stays as it is.
std::string DiskFullExplanation(SQLite::Database& db, const SQLite::Exception& failure,
                                std::int64_t bytesToAdd = 0);

// When the disk holding folder has less than needed bytes free, the sentence that says so
// with both figures; empty otherwise. For failures that carry no engine code (the export).
std::string SpaceShortage(const std::filesystem::path& folder, std::int64_t needed);

// The same on lines of its own, to follow a step's failure message; empty when not a full disk.
std::string DiskFullLine(SQLite::Database& db, const SQLite::Exception& failure,
                         std::int64_t bytesToAdd = 0);

}  // namespace quorvex
