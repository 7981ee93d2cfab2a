#pragma once

#include <cstdint>
#include <filesystem>

namespace quorvex {

// How much of a database file holds data and how much lies on SQLite's free list.
struct DbPageUsage {
    std::int64_t pageCount = 0;
    std::int64_t freePages = 0;

    bool WorthCompacting() const;
};

// Opens the database file read-write and reads its schema and page counts. Opening and
// reading rolls back a hot journal left by a crash, so the file is consistent on its own
// when this returns (and may be copied); a file that is not a database throws here.
DbPageUsage ReadPageUsage(const std::filesystem::path& databaseFile);

}  // namespace quorvex
