#pragma once

#include <ostream>

#include "cli/Output.h"
#include "history/HistoryTable.h"

namespace quorvex::cli {

// The draws as rows under the column names, as the history grid shows them.
void PrintHistoryTable(std::ostream& out, const HistoryTable& table);

// The draws as {"columns": [...], "draws": [{column: value, ...}, ...]}, a draw a line; an
// empty cell is null.
void PrintHistoryJson(std::ostream& out, const HistoryTable& table);

}  // namespace quorvex::cli
