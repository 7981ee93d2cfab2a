#pragma once

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "pipeline/WheelMarks.h"

namespace quorvex {

// Reads the display order of the ticket grid (every ticket by 总期数 then 序号, ties by ID)
// a slice at a time, so a full pick's millions of rows can be read while the window goes on.
// The store returns the rows by ID, which is nearly always the display order already:
// checking that while reading costs one pass, where sorting in the store would cost several
// seconds; only rows found out of order are read again with their keys and sorted here.
class TicketOrderReader {
  public:
    // Throws SQLite::Exception when the table cannot be read.
    explicit TicketOrderReader(SQLite::Database& db);

    // Reads up to rows more rows; true once the order is complete.
    bool Read(std::int64_t rows);
    // The IDs in display order, once Read has answered true.
    std::vector<std::int32_t> TakeOrder();
    // The issues in display order with their row counts, once the order has been taken.
    std::vector<std::pair<std::int32_t, std::int64_t>> TakeIssueCounts() {
        return std::move(issueCounts_);
    }
    // What the marks of every issue's rows tell, once Read has answered true.
    WheelMarks TakeWheelMarks() { return std::move(marks_); }

  private:
    using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // 总期数, 序号, ID
    Key CurrentKey() const;
    void CountIssue(std::int32_t issue);
    void AddMarks(std::int32_t issue);

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> rows_;
    bool ordered_ = true;  // every row so far came in display order
    Key previous_;
    std::vector<std::int32_t> ids_;
    std::vector<Key> keys_;
    std::vector<std::pair<std::int32_t, std::int64_t>> issueCounts_;
    WheelMarks marks_;
};

}  // namespace quorvex
