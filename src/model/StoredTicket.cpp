#include "model/StoredTicket.h"

#include <SQLiteCpp/Column.h>
#include <sqlite3.h>

#include <cstdint>

#include "model/Numbers.h"

namespace quorvex {

bool IsTicketRow(const SQLite::Statement& row, int firstNumber, int mark) {
    if (row.getColumn(mark).isNull()) return false;
    std::int64_t previous = kLowestNumber - 1;
    for (int i = 0; i < kTicketSize; ++i) {
        const SQLite::Column cell = row.getColumn(firstNumber + i);
        const std::int64_t number = cell.getInt64();
        if (!cell.isInteger() || number <= previous || number > kHighestNumber) return false;
        previous = number;
    }
    return true;
}

bool ReadTicketNumbers(sqlite3_stmt* row, int firstNumber, int mark, CompactTicket& numbers) {
    bool proper = sqlite3_column_type(row, mark) != SQLITE_NULL;
    std::int64_t previous = kLowestNumber - 1;
    for (int i = 0; i < kTicketSize; ++i) {
        // One call into the statement per cell: the value's own type and number come without
        // the statement's lock, which each sqlite3_column_ call takes again.
        sqlite3_value* cell = sqlite3_column_value(row, firstNumber + i);
        const int type = sqlite3_value_type(cell);
        const std::int64_t number = sqlite3_value_int64(cell);
        // As sqlite3_column_int reads a cell: the low 32 bits of its whole value.
        numbers[i] = CompactNumber(static_cast<int>(number));
        proper = proper && type == SQLITE_INTEGER && number > previous && number <= kHighestNumber;
        previous = number;
    }
    return proper;
}

}  // namespace quorvex
