#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace quorvex {

// The highest issue that may be stored: the issue after it must still fit a 32-bit
// IssueNo, so the coming issue can always be named.
inline constexpr std::int32_t kHighestIssue = std::numeric_limits<std::int32_t>::max() - 1;

// The largest stored 总期数, 0 when 历史记录 is empty. Read in 64 bits: a row stored by
// hand or by another tool may hold any integer, and it is seen as it is.
std::int64_t LatestIssue(SQLite::Database& db);

// The issue the history says comes next, or the stored issue that leaves none.
struct ComingIssue {
    // LatestIssue + 1, 1 for an empty history; 0 while a row is damaged.
    std::int32_t next = 0;
    // A stored 总期数 outside 1..kHighestIssue (the highest such one): a damaged row,
    // to be removed before any issue is derived from the history.
    std::optional<std::int64_t> damaged;
};

// Throws when the history cannot be read.
ComingIssue ReadComingIssue(SQLite::Database& db);

// Tells the player which row is damaged and how to remove it.
std::string DamagedIssueMessage(std::int64_t issue);

}  // namespace quorvex
