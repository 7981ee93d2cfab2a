#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"

namespace quorvex {

// The stored numbers of an issue (a null number reads 0); nullopt when the issue is not
// stored. The issue is wide so that a damaged row can be read before it is removed.
// Throws when the history cannot be read.
std::optional<DrawNumbers> ReadStoredDraw(SQLite::Database& db, std::int64_t issue);

}  // namespace quorvex
