/*
 * Counts and deletes the rows of 日志表 that fail the kProperTicket test, for one issue or for the
 * whole table. It also deletes rows by ID for steps that settled their damaged rows themselves.
 */
#include "pipeline/DamagedTickets.h"

#include <SQLiteCpp/Statement.h>

#include <string>

namespace quorvex {

namespace {

// True for a proper ticket; an empty cell makes the test NULL, which COALESCE turns false.
constexpr const char* kProperTicket =
    "COALESCE(typeof(号码1)='integer' AND typeof(号码2)='integer' AND typeof(号码3)='integer' "
    "AND typeof(号码4)='integer' AND typeof(号码5)='integer' AND typeof(号码6)='integer' "
    "AND typeof(号码7)='integer' AND 号码1>=1 AND 号码1<号码2 AND 号码2<号码3 AND 号码3<号码4 "
    "AND 号码4<号码5 AND 号码5<号码6 AND 号码6<号码7 AND 号码7<=35 AND 过滤标记 IS NOT NULL,0)";

std::string DamagedRows(std::optional<IssueNo> issue) {
    // With issue 12 the clause reads WHERE NOT <test> AND 总期数=12; without an issue, every damaged
    // row of the table matches.
    std::string where = " WHERE NOT " + std::string(kProperTicket);
    if (issue) where += " AND 总期数=" + std::to_string(*issue);
    return where;
}

}  // namespace

std::int64_t CountDamagedTickets(SQLite::Database& db, std::optional<IssueNo> issue) {
    return db.execAndGet("SELECT COUNT(*) FROM 日志表" + DamagedRows(issue)).getInt64();
}

void DeleteDamagedTickets(SQLite::Database& db, std::optional<IssueNo> issue) {
    db.exec("DELETE FROM 日志表" + DamagedRows(issue));
}

void DeleteRowsById(SQLite::Database& db, const std::vector<std::int32_t>& ids) {
    // No IDs means no statement is prepared.
    if (ids.empty()) return;
    // One prepared statement is reused; the reset after each exec lets it run again with the next
    // ID bound.
    SQLite::Statement erase(db, "DELETE FROM 日志表 WHERE ID=?");
    for (std::int32_t id : ids) {
        erase.bind(1, id);
        erase.exec();
        erase.reset();
    }
}

}  // namespace quorvex
