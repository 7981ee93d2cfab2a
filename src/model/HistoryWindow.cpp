#include "model/HistoryWindow.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvex {

void HistoryWindow::SetRow(int row, const TicketNumbers& numbers) {
    for (int column = 0; column < kColumns; ++column)
        cells_[row][column] = static_cast<std::int16_t>(numbers[column]);
}

TicketNumbers HistoryWindow::Row(int row) const {
    TicketNumbers numbers{};
    for (int column = 0; column < kColumns; ++column) numbers[column] = cells_[row][column];
    return numbers;
}

namespace {

// Rows 1..10 hold the previous draws.
constexpr std::size_t kPlaces = HistoryWindow::kRows - 1;

// The window holds ten places counting the issue itself when it is stored, so the oldest
// draw it can show is the tenth-latest issue not above it.
std::optional<IssueNo> OldestIssueInWindow(SQLite::Database& db, IssueNo issue) {
    // Newest first through the issue's index, so only the window's own rows are read.
    SQLite::Statement query(db,
                            "SELECT 总期数 FROM 历史记录 WHERE 总期数<=" + std::to_string(issue) +
                                " ORDER BY 总期数 DESC LIMIT " + std::to_string(kPlaces));
    std::optional<IssueNo> oldest;
    while (query.executeStep()) oldest = query.getColumn(0).getInt();
    return oldest;
}

}  // namespace

int FillHistoryWindow(HistoryWindow& recentDraws, std::span<const TicketNumbers> earlierDraws) {
    const std::span<const TicketNumbers> latest =
        earlierDraws.last(std::min(earlierDraws.size(), kPlaces));
    const int k = static_cast<int>(latest.size());
    if (k == 0) recentDraws.ClearRow(1);
    for (int i = 0; i < k; ++i) recentDraws.SetRow(k - i, latest[i]);
    return k;
}

std::optional<int> LoadHistoryWindow(SQLite::Database& db, HistoryWindow& recentDraws,
                                     IssueNo issue) {
    const std::optional<IssueNo> oldest = OldestIssueInWindow(db, issue);
    if (!oldest) return std::nullopt;

    SQLite::Statement query(
        db, "SELECT 号码1,号码2,号码3,号码4,号码5,号码6,号码7 FROM 历史记录 WHERE 总期数<" +
                std::to_string(issue) + " AND 总期数>=" + std::to_string(*oldest) +
                " ORDER BY 总期数 ASC");
    std::vector<TicketNumbers> draws;
    while (query.executeStep()) {
        TicketNumbers numbers{};
        // A null number reads as 0, which never equals a real number.
        for (int column = 0; column < kTicketSize; ++column)
            numbers[column] = query.getColumn(column).getInt();
        draws.push_back(numbers);
    }

    return FillHistoryWindow(recentDraws, draws);
}

}  // namespace quorvex
