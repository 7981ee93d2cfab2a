#pragma once

#include <filesystem>
#include <string_view>

namespace quorvex {

// The schema and fixed rows of a delivered database (the program's own schema file).
std::string_view DeliveredSchemaSql();

// Creates a database file at path holding the five tables and their delivered rows.
// Writes into a sibling temporary file first and renames it into place, so a failure
// never leaves a half-made database behind. Throws when path already exists.
void CreateDeliveredDatabase(const std::filesystem::path& path);

}  // namespace quorvex
