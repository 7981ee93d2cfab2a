#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::cli {

// Documents keep their keys in the order they were written.
using Json = nlohmann::ordered_json;

// A message of the program as one line: its line breaks (CR LF in the window's texts) and the
// blanks around them become one blank.
std::string OneLine(std::string_view text);

// The columns a terminal gives the text: two for the wide characters of Chinese text and the
// full-width forms, one for the others.
std::size_t DisplayWidth(std::string_view utf8);

// The text cut after the last whole character that fits into the columns.
std::string FitToWidth(std::string_view utf8, std::size_t columns);

enum class Align { Left, Right };

// Rows under a heading line, each column as wide as its widest cell, two blanks between.
class TextTable {
  public:
    struct Column {
        std::string heading;
        Align align = Align::Right;
    };

    explicit TextTable(std::vector<Column> columns);
    void AddRow(std::vector<std::string> cells);
    void Print(std::ostream& out) const;

  private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// The document of a command's --json output, on its own line, Chinese text as it is.
void PrintJson(std::ostream& out, const Json& document);
// A value as JSON text, indented by indent blanks a level (-1: all on one line).
std::string JsonText(const Json& value, int indent = -1);

}  // namespace quorvex::cli
