/*
 * Works out the issue that comes next from the 总期数 column of 历史记录. It first looks for any stored
 * issue outside 1..kHighestIssue, whose successor could not be named as a 32-bit issue, and
 * reports that row in place of a next issue.
 */
#include "store/LatestIssue.h"

#include <SQLiteCpp/Statement.h>

namespace quorvex {
namespace {

// Ordered descending with limit 1, so among several out-of-range rows the highest is named;
// nullopt when every row lies in range.
std::optional<std::int64_t> DamagedIssue(SQLite::Database& db) {
    SQLite::Statement query(db,
                            "select 总期数 from 历史记录 where 总期数<1 or 总期数>? "
                            "order by 总期数 desc limit 1");
    query.bind(1, kHighestIssue);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getInt64();
}

}  // namespace

std::int64_t LatestIssue(SQLite::Database& db) {
    // Walks every row in ascending order and keeps the last one seen, so an empty table leaves 0
    // and the coming issue is 1.
    SQLite::Statement query(db, "select 总期数 from 历史记录 order by 总期数 asc");
    std::int64_t latest = 0;
    while (query.executeStep()) latest = query.getColumn(0).getInt64();
    return latest;
}

ComingIssue ReadComingIssue(SQLite::Database& db) {
    if (const std::optional<std::int64_t> damaged = DamagedIssue(db)) return {0, damaged};
    // With every row in 1..kHighestIssue the latest one has a successor that fits.
    return {static_cast<std::int32_t>(LatestIssue(db) + 1), std::nullopt};
}

std::string DamagedIssueMessage(std::int64_t issue) {
    return "第 " + std::to_string(issue) + " 期的期号已损坏(期号应在1到" +
           std::to_string(kHighestIssue) +
           "之间),无法得出下一期!请在'历史数据'页的表格中右击该期,选择'删除该期开奖数据...'"
           "将其删除。";
}

}  // namespace quorvex
