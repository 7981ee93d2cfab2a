#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history/FileDrawCollector.h"

namespace quorvex {

// A line of a text file, or a row of a worksheet, as its fields.
struct TableRow {
    int line = 0;  // counted from 1
    std::vector<std::string> fields;
};

// Cuts a line of text into fields at its separator: a tab, a comma, a Chinese comma, a
// semicolon, a Chinese semicolon or an enumeration comma, the first of these the line holds,
// an empty field kept in its place (as a spreadsheet writes an empty cell); or, when it holds
// none of them, at runs of blanks. A field in double quotes is taken as CSV writes it; blanks
// around a field go. Empty fields at the end go too.
std::vector<std::string> SplitTableFields(std::string_view line);

// The text without the blanks (ASCII and ideographic spaces) around it.
std::string TrimmedField(std::string_view text);

// Why an issue of all digits is refused: it has not five to seven of them, or starts with 0.
std::string IssueLengthFault(std::string_view issue);

// Whether the rows are a table of draws: a heading that names the columns 总期数 (or 期号),
// 号码1..号码7 and 特别号, as the program's own history export writes it; or, after an
// optional heading of other names, at least as many rows of nine fields beginning with a
// digit (issue, seven basic numbers, special number) as rows of other kinds.
bool IsDrawTable(const std::vector<TableRow>& rows);

// Reads every row of a table of draws: by the columns its heading names, any other columns
// left alone, or else the nine fields in that order. A row is a draw when its issue has five
// to seven digits and its eight numbers are whole numbers 1..35, none twice; any other row
// is refused with its reason.
void ReadDrawTable(const std::vector<TableRow>& rows, FileDrawCollector& collector);

}  // namespace quorvex
