#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>

namespace quorvex {

// The largest stored 总期数, 0 when 历史记录 is empty.
std::int32_t LatestIssue(SQLite::Database& db);

}  // namespace quorvex
