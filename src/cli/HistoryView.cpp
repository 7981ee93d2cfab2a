/*
 * Renders a history table two ways: as a text grid through TextTable with every column
 * right-aligned, and as a JSON document built in one string and written in one call. Each cell is
 * a variant that may hold an integer, a real or a text. The grid turns a cell into text with
 * CellText, and the JSON path uses CellJson, where any other alternative becomes null.
 */
#include "cli/HistoryView.h"

#include "cli/Output.h"

namespace quorvex::cli {
namespace {

// Integers go out as plain digits. A real or a text goes through JsonText, so the real keeps JSON
// number form and the text gets quotes and escapes. Anything else, such as an empty cell, becomes
// null.
std::string CellJson(const HistoryCell& cell) {
    if (const auto* integer = std::get_if<std::int64_t>(&cell)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&cell)) return JsonText(*real);
    if (const auto* text = std::get_if<std::string>(&cell)) return JsonText(*text);
    return "null";
}

}  // namespace

void PrintHistoryTable(std::ostream& out, const HistoryTable& table) {
    std::vector<TextTable::Column> columns;
    for (const std::string& name : table.columns) columns.push_back({name, Align::Right});
    TextTable text(std::move(columns));
    for (const std::vector<HistoryCell>& row : table.rows) {
        std::vector<std::string> cells;
        for (const HistoryCell& cell : row) cells.push_back(CellText(cell));
        text.AddRow(std::move(cells));
    }
    text.Print(out);
}

void PrintHistoryJson(std::ostream& out, const HistoryTable& table) {
    // Written by hand, a draw at a time: a document object per cell of thousands of draws
    // would take longer than the rest of the command.
    std::vector<std::string> keys;
    // Each column's quoted key and colon are built once rather than per draw; keys[c] pairs a cell
    // with the column at the same position.
    for (const std::string& name : table.columns) keys.push_back(JsonText(name) + ": ");
    std::string text = "{\n  \"columns\": " + JsonText(table.columns) + ",\n  \"draws\": [";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // The comma goes before every draw but the first, so the array never ends in a stray
        // comma.
        text += r == 0 ? "\n    {" : ",\n    {";
        for (std::size_t c = 0; c < table.rows[r].size(); ++c)
            text += (c == 0 ? "" : ", ") + keys[c] + CellJson(table.rows[r][c]);
        text += '}';
    }
    // With no draws the array closes straight after its bracket, giving "draws": []; otherwise the
    // closing bracket gets its own line.
    text += table.rows.empty() ? "]\n}\n" : "\n  ]\n}\n";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace quorvex::cli
