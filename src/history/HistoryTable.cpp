#include "history/HistoryTable.h"

#include <SQLiteCpp/Statement.h>

#include <charconv>
#include <string_view>

namespace quorvex {
namespace {

// The grid's record mode: every column and row of the table, newest issue last.
constexpr const char* kRecordQuery = "SELECT * FROM 历史记录 ORDER BY 总期数 ASC";
// Whether a draw is complete is no figure of the draw; the grid hides it too.
constexpr std::string_view kHiddenColumn = "已完成";

HistoryCell CellOf(const SQLite::Column& column) {
    if (column.isInteger()) return column.getInt64();
    if (column.isFloat()) return column.getDouble();
    if (column.isNull()) return std::monostate{};
    return column.getString();
}

}  // namespace

HistoryTable ReadHistoryTable(SQLite::Database& db) {
    SQLite::Statement query(db, kRecordQuery);
    HistoryTable table;
    std::vector<int> shown;
    for (int c = 0; c < query.getColumnCount(); ++c) {
        if (query.getColumnName(c) == kHiddenColumn) continue;
        shown.push_back(c);
        table.columns.emplace_back(query.getColumnName(c));
    }
    while (query.executeStep()) {
        std::vector<HistoryCell>& row = table.rows.emplace_back();
        row.reserve(shown.size());
        for (int c : shown) row.push_back(CellOf(query.getColumn(c)));
    }
    return table;
}

std::string CellText(const HistoryCell& cell) {
    if (const auto* integer = std::get_if<std::int64_t>(&cell)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&cell)) {
        // The shortest text that reads back as the same number.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, *real).ptr;
        return std::string(text, end);
    }
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    return {};
}

}  // namespace quorvex
