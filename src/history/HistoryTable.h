#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorvex {

// One cell of a stored draw: empty, an integer, or what a row written by another tool may
// hold instead (a real number, text).
using HistoryCell = std::variant<std::monostate, std::int64_t, double, std::string>;

// The stored draws as the history grid's record mode shows them: the columns of 历史记录 in
// the table's order under their own names (总期数, 号码1 .. 号码7, 特别号, the statistics and
// the zone counts), 已完成 left out, and the rows in ascending issue order.
struct HistoryTable {
    std::vector<std::string> columns;
    std::vector<std::vector<HistoryCell>> rows;
};

// Throws when the history cannot be read.
HistoryTable ReadHistoryTable(SQLite::Database& db);

// The cell as the grid shows it: the number in decimal, the text as it is, nothing for empty.
std::string CellText(const HistoryCell& cell);

}  // namespace quorvex
