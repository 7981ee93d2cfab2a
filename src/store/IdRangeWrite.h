#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

#include "seams/Yield.h"

namespace quorvex {

// Runs an UPDATE or DELETE of 日志表 as a series of statements over ascending ranges of ID,
// each a few dozen milliseconds of work, all within one savepoint (inside the caller's
// transaction when one is open). Between two ranges no statement runs, so the window gets
// a full turn there: input held back while a statement ran is handed on at once, where one
// statement over a full pick would hold it for seconds. The rows written are those of the
// single statement. Inside a StopCutsStatements scope a stop taken between ranges fails as
// the engine fails an interrupted write: the whole transaction is rolled back and
// SQLITE_INTERRUPT thrown (CutByStop). Elsewhere the write runs to its end.
// head: "DELETE FROM 日志表" or "UPDATE 日志表 SET …"; where: the rows' condition, empty for
// every row.
void WriteByIdRanges(SQLite::Database& db, Yield& yield, const std::string& head,
                     const std::string& where);

}  // namespace quorvex
