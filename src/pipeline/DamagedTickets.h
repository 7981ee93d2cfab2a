#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/Numbers.h"

namespace quorvex {

// Rows of 日志表 that are no ticket: their numbers are not seven ascending whole numbers
// 1..35, or their 过滤标记 is empty (a hand-edited file, another tool). The steps would
// otherwise filter, wheel, pick or export them as if they were tickets. Without an issue,
// the whole table.
std::int64_t CountDamagedTickets(SQLite::Database& db, std::optional<IssueNo> issue);
void DeleteDamagedTickets(SQLite::Database& db, std::optional<IssueNo> issue);

// What becomes of the damaged rows a step found while it read the rows it works on.
enum class DamagedRowsChoice {
    Delete,  // they go, in the step's own writes, and the step goes on without them
    Keep,    // the step goes on with them as they stand (a step that rewrites no mark)
    Refuse,  // the step ends and changes nothing
};

// Asked once a step has read its rows and found that many damaged, before it writes
// anything. A step given none goes on with them as they stand.
using DamagedRowsQuestion = std::function<DamagedRowsChoice(std::int64_t damaged)>;

// Deletes the rows of these IDs.
void DeleteRowsById(SQLite::Database& db, const std::vector<std::int32_t>& ids);

}  // namespace quorvex
