#pragma once

#include <cstdint>

namespace quorvex {

// How much of a database file holds data and how much lies on SQLite's free list.
struct DbPageUsage {
    std::int64_t pageCount = 0;
    std::int64_t freePages = 0;

    bool WorthCompacting() const;
};

}  // namespace quorvex
