#pragma once

#include <string>

namespace quorvex {

// The overview grid's query when the program starts.
inline constexpr const char* kOverviewStartQuery = "select * from 分析表";

// The query after a click on the heading of column `column` of 分析表: the number sorts
// ascending, the four figures descending; any other heading keeps `current`.
std::string SortOverviewQuery(int column, const std::string& current);

}  // namespace quorvex
