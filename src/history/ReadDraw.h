#pragma once

#include <SQLiteCpp/Database.h>

#include <optional>

#include "history/DrawNumbers.h"
#include "model/Numbers.h"

namespace quorvex {

// The stored numbers of an issue (a null number reads 0); nullopt when the issue is not
// stored. Throws when the history cannot be read.
std::optional<DrawNumbers> ReadStoredDraw(SQLite::Database& db, IssueNo issue);

}  // namespace quorvex
