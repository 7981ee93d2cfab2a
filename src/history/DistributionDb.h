#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string>

namespace quorvex {

inline constexpr const char* kDistributionFileName = "mirvaFenBu.tmp";

// Creates the scratch database with an empty 号码分布 and returns its path. An empty path
// means kDistributionFileName in PrivateTempDirectory(), where a file left by an earlier
// run is deleted first; any other path is used as it is. Throws when the file or the table
// cannot be created (for example when the given file already holds the table).
std::filesystem::path CreateDistributionDb(const std::filesystem::path& path = {});

// Creates the empty 号码分布 in an open database, for a caller that keeps its scratch copy in
// memory.
void CreateDistributionTable(SQLite::Database& db);

// The connection string OpenMainConnection opens the scratch database with.
std::string BuildDistributionConnectionString(const std::filesystem::path& path);

// Refills 号码分布 from the completed draws of 历史记录 (已完成 = 'Y'), one row per draw in
// ascending issue order, as one transaction on the distribution connection. Never throws
// and reports nothing: the first failure ends the refill and the rows stored before it
// stay; a history number outside 1..35, which names no column, is such a failure.
void RebuildDistribution(SQLite::Database& main, SQLite::Database& distribution) noexcept;

}  // namespace quorvex
