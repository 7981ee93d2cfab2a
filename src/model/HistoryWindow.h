#pragma once

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "model/Numbers.h"

namespace quorvex {

// Row 0: the seven numbers being measured. Rows 1..k: the basic numbers of the k draws
// before the issue being evaluated, row 1 the most recent. Columns 1..7.
class HistoryWindow {
  public:
    static constexpr int kRows = 11;    // rows 0..10
    static constexpr int kColumns = 7;  // columns 1..7

    std::int16_t& operator()(int row, int column) { return cells_[row][column - 1]; }
    std::int16_t operator()(int row, int column) const { return cells_[row][column - 1]; }

    void ClearRow(int row) { cells_[row].fill(0); }
    void SetRow(int row, const TicketNumbers& numbers);
    TicketNumbers Row(int row) const;

  private:
    std::array<std::array<std::int16_t, kColumns>, kRows> cells_{};
};

// Fills rows 1..k with the latest k of the draws before an issue, given in ascending issue
// order (the last one goes to row 1), k being at most ten, and returns k. With no draw, row 1
// is cleared so no row of an earlier evaluation is taken for a previous draw; rows above k
// keep what they hold.
int FillHistoryWindow(HistoryWindow& recentDraws, std::span<const TicketNumbers> earlierDraws);

// Fills rows 1..k with the draws stored before issue (at most ten places counting the
// issue itself when it is stored) and returns k. When k is 0, row 1 is cleared so no row
// of an earlier evaluation is taken for a previous draw. Returns nullopt, leaving the
// window untouched, when no issue at or before it is stored.
std::optional<int> LoadHistoryWindow(SQLite::Database& db, HistoryWindow& recentDraws,
                                     IssueNo issue);

}  // namespace quorvex
