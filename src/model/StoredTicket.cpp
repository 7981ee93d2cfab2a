#include "model/StoredTicket.h"

#include <SQLiteCpp/Column.h>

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

}  // namespace quorvex
