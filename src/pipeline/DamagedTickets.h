#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>

#include "model/Numbers.h"

namespace quorvex {

// Rows of 日志表 that are no ticket: their numbers are not seven ascending whole numbers
// 1..35, or their 过滤标记 is empty (a hand-edited file, another tool). The steps would
// otherwise filter, wheel, pick or export them as if they were tickets. Without an issue,
// the whole table.
std::int64_t CountDamagedTickets(SQLite::Database& db, std::optional<IssueNo> issue);
void DeleteDamagedTickets(SQLite::Database& db, std::optional<IssueNo> issue);

}  // namespace quorvex
