/*
 * Reads one issue's row from 历史记录 and returns its seven numbers and 特别号 as DrawNumbers.
 */
#include "history/ReadDraw.h"

#include <SQLiteCpp/Statement.h>

namespace quorvex {

std::optional<DrawNumbers> ReadStoredDraw(SQLite::Database& db, std::int64_t issue) {
    SQLite::Statement query(db,
                            "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号 FROM 历史记录 "
                            "WHERE 总期数=?");
    query.bind(1, issue);
    if (!query.executeStep()) return std::nullopt;
    DrawNumbers numbers{};
    // Column i lines up with numbers[i] because the SELECT lists the columns in DrawNumbers'
    // order.
    for (int i = 0; i < kDrawNumberCount; ++i) numbers[i] = query.getColumn(i).getInt();
    return numbers;
}

}  // namespace quorvex
