#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>

#include "seams/Yield.h"

namespace quorvex {

// "修改条件" replaces a condition's allowed values by the range; "增加条件" adds the range to them.
enum class RangeMode { Replace, Add };

// Allows the values lower..upper of condition n (1..15) in 参数表, in replace or add mode.
// True when at least one stored value of the condition lies in the range and the update was
// made, all in one transaction. False changes nothing: a range holding no stored value
// (lower above upper, outside the domain) or a bound that does not fit a 32-bit integer.
// Only the condition's own key block is ever touched, whatever the bounds. Database errors
// are thrown, with the update rolled back; n outside 1..15 throws std::out_of_range.
bool SetConditionRange(SQLite::Database& db, int n, std::int64_t lower, std::int64_t upper,
                       RangeMode mode, Yield& yield);

// The allowed values of condition n as the condition list shows them: runs joined by " 或 ",
// a run of several values as "a≤值≤b", a single value as "a" (for example "3 或 5≤值≤7").
// Empty text when the condition has no rows or no allowed value.
std::string DescribeCondition(SQLite::Database& db, int n);

}  // namespace quorvex
