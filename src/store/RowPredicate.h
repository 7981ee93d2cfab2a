#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <functional>

namespace quorvex {

// While alive, the SQL function quorvex_row_holds(ID) on db answers holds(ID) as 1 or 0: one
// statement over an issue's rows can then take exactly the rows a step decided on in memory,
// where a statement per row would cost several times the engine's own pass (a DELETE of the
// rejected, say). holds is called on this thread, once per row the statement looks at; outside
// any RowPredicate the function answers 0.
class RowPredicate {
  public:
    static constexpr const char* kFunction = "quorvex_row_holds";

    RowPredicate(SQLite::Database& db, std::function<bool(std::int64_t)> holds);
    ~RowPredicate();
    RowPredicate(const RowPredicate&) = delete;
    RowPredicate& operator=(const RowPredicate&) = delete;

  private:
    std::function<bool(std::int64_t)> holds_;
    const std::function<bool(std::int64_t)>* outer_;
};

}  // namespace quorvex
