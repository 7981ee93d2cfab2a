#pragma once

#include <SQLiteCpp/Statement.h>

namespace quorvex {

// Whether the row a query stands on is a ticket of 日志表: seven whole numbers ascending in
// 1..35 in the columns from firstNumber on, and a 过滤标记 in column mark. The steps that read
// every row anyway find the damaged ones with it, at no cost of their own.
bool IsTicketRow(const SQLite::Statement& row, int firstNumber, int mark);

}  // namespace quorvex
