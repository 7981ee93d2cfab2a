#pragma once

#include <SQLiteCpp/Statement.h>

#include "model/Numbers.h"

struct sqlite3_stmt;

namespace quorvex {

// Whether the row a query stands on is a ticket of 日志表: seven whole numbers ascending in
// 1..35 in the columns from firstNumber on, and a 过滤标记 in column mark. The steps that read
// every row anyway find the damaged ones with it, at no cost of their own.
bool IsTicketRow(const SQLite::Statement& row, int firstNumber, int mark);
// The same on the engine's own statement (RowReader), for the loops over a full pick,
// reading the seven numbers into numbers on the way, each as CompactNumber holds it.
bool ReadTicketNumbers(sqlite3_stmt* row, int firstNumber, int mark, CompactTicket& numbers);

}  // namespace quorvex
