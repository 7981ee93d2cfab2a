#include "store/LatestIssue.h"

#include <SQLiteCpp/Statement.h>

namespace quorvex {

std::int32_t LatestIssue(SQLite::Database& db) {
    SQLite::Statement query(db, "select 总期数 from 历史记录 order by 总期数 asc");
    std::int32_t latest = 0;
    while (query.executeStep()) latest = query.getColumn(0).getInt();
    return latest;
}

}  // namespace quorvex
