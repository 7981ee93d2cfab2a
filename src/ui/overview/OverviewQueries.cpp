/*
 * Maps a clicked 分析表 heading to a sort query, keeping the current query for headings without one.
 */
#include "ui/overview/OverviewQueries.h"

#include <array>

namespace quorvex {
namespace {

constexpr std::array<const char*, 5> kSortQueries{
    "select * from 分析表 order by 号码 asc",
    "select * from 分析表 order by 开出机率 desc",
    "select * from 分析表 order by 最近五期开出次数 desc",
    "select * from 分析表 order by 最近十期开出次数 desc",
    "select * from 分析表 order by 遗漏期数 desc",
};

}  // namespace

std::string SortOverviewQuery(int column, const std::string& current) {
    // Column 1 maps to kSortQueries[0]; column 0 and any column past 5 leave current unchanged.
    if (column < 1 || column > static_cast<int>(kSortQueries.size())) return current;
    return kSortQueries[column - 1];
}

}  // namespace quorvex
