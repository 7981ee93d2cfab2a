/*
 * Turns the rows of a text file or worksheet into draws handed to a FileDrawCollector.
 * SplitTableFields cuts a line into fields at the first separator it contains, or else at runs of
 * blanks. ShapeOf skips leading empty rows and, when the first remaining row does not start with a
 * digit, takes it as a heading and looks up the named columns; IsDrawTable and ReadDrawTable both
 * start from that shape. ReadDrawTable then picks each row's nine fields by those columns or by
 * position, and DrawOf checks them, so each row is either added or refused with a reason.
 */
#include "history/DrawTable.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <variant>

#include "model/LeadingNumber.h"

namespace quorvex {

namespace {

// An issue, seven basic numbers and the special number.
constexpr std::size_t kDrawFields = 1 + kDrawNumberCount;
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
// In the order a line is tried for them: a tab or a comma marks a file written by a program.
constexpr std::string_view kSeparators[] = {"\t",           ",",           "\xEF\xBC\x8C", ";",
                                            "\xEF\xBC\x9B", "\xE3\x80\x81"};
// The names the program's export gives the draw's columns; "期号" is the common one for the
// issue in tables made by hand.
constexpr std::string_view kIssueHeadings[] = {"总期数", "期号"};
constexpr std::string_view kSpecialHeading = "特别号";

// The byte length of the blank at `at`: 1 for an ASCII space, the ideographic space's full length,
// and 0 for anything else, a tab included. The caller keeps at below text.size().
std::size_t BlankLength(std::string_view text, std::size_t at) {
    if (text[at] == ' ') return 1;
    return text.substr(at).starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

// Only whole blanks are stripped from either end; the result is a view into text and lives no
// longer than it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && BlankLength(text, 0) != 0) text.remove_prefix(BlankLength(text, 0));
    while (!text.empty()) {
        if (text.back() == ' ')
            text.remove_suffix(1);
        else if (text.ends_with(kIdeographicSpace))
            text.remove_suffix(kIdeographicSpace.size());
        else
            break;
    }
    return text;
}

// The field from `at` up to the separator, unquoted; `at` moves past it, or to npos at the end.
std::string NextField(std::string_view line, std::string_view separator, std::size_t& at) {
    // Leading blanks are skipped first, so a quote after them still opens a quoted field. Inside
    // quotes a doubled quote gives one quote and a single quote closes the field, so a separator
    // inside them does not end it; text after the closing quote up to the separator is trimmed and
    // appended. Example: with separator "," the line `"a,""b""" ,c` gives the field a,"b" and
    // leaves at on c.
    std::string field;
    while (at < line.size() && BlankLength(line, at) != 0) at += BlankLength(line, at);
    if (at < line.size() && line[at] == '"') {
        for (++at; at < line.size(); ++at) {
            if (line[at] != '"') {
                field += line[at];
            } else if (at + 1 < line.size() && line[at + 1] == '"') {
                field += '"';
                ++at;
            } else {
                ++at;
                break;
            }
        }
    }
    const std::size_t end = line.find(separator, at);
    field += Trimmed(line.substr(at, end == std::string_view::npos ? end : end - at));
    // npos marks the last field and ends SplitTableFields' loop; a line ending in the separator
    // yields one more empty field, which SplitTableFields drops.
    at = end == std::string_view::npos ? end : end + separator.size();
    return field;
}

// Used when the line holds no separator: a run of blanks of either kind is one break and blanks at
// the ends make no fields, so "1  2 " gives two fields.
std::vector<std::string> SplitAtBlanks(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t at = 0; at < line.size();) {
        if (const std::size_t blank = BlankLength(line, at)) {
            if (!field.empty()) fields.push_back(std::move(field));
            field.clear();
            at += blank;
        } else {
            field += line[at++];
        }
    }
    if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

// A row whose first field begins with a decimal digit is taken as data, never as a heading.
bool StartsWithDigit(const std::vector<std::string>& fields) {
    return !fields.empty() && !fields.front().empty() && IsDecimalDigit(fields.front().front());
}

// A row with no fields at all counts as empty too.
bool IsEmpty(const TableRow& row) {
    return std::all_of(row.fields.begin(), row.fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

// The columns of the issue and the eight numbers, in that order, when the heading names them.
std::optional<std::array<std::size_t, kDrawFields>> NamedColumns(const TableRow& heading) {
    // Exact match only; the first column of that name wins and later duplicates are ignored.
    const auto column = [&](std::string_view name) -> std::optional<std::size_t> {
        const auto found = std::find(heading.fields.begin(), heading.fields.end(), name);
        if (found == heading.fields.end()) return std::nullopt;
        return static_cast<std::size_t>(found - heading.fields.begin());
    };
    std::array<std::size_t, kDrawFields> columns{};
    std::optional<std::size_t> issue;
    // The names are tried in kIssueHeadings order, so when a heading holds both, the first one
    // listed gives the issue column.
    for (std::string_view name : kIssueHeadings)
        if (!issue) issue = column(name);
    if (!issue) return std::nullopt;
    columns[0] = *issue;
    // Index kSpecialNumberIndex takes the special heading and every other i the numbered heading
    // for i + 1; all eight must be found, or the heading names nothing and rows are read by
    // position.
    for (int i = 0; i < kDrawNumberCount; ++i) {
        const auto number = column(i == kSpecialNumberIndex ? std::string(kSpecialHeading)
                                                            : "号码" + std::to_string(i + 1));
        if (!number) return std::nullopt;
        columns[i + 1] = *number;
    }
    return columns;
}

// Where the rows below the heading begin, and the heading's columns when it names them.
struct TableShape {
    std::size_t firstRow = 0;
    std::optional<std::array<std::size_t, kDrawFields>> columns;
};

// With no non-empty row, or a first one starting with a digit, there is no heading and firstRow
// points at that row. Otherwise that row is skipped as a heading even when it does not name the
// draw columns, so rows after an unrelated heading are read by position.
TableShape ShapeOf(const std::vector<TableRow>& rows) {
    TableShape shape;
    while (shape.firstRow < rows.size() && IsEmpty(rows[shape.firstRow])) ++shape.firstRow;
    if (shape.firstRow == rows.size() || StartsWithDigit(rows[shape.firstRow].fields)) return shape;
    shape.columns = NamedColumns(rows[shape.firstRow]);
    ++shape.firstRow;
    return shape;
}

// Field 0 is the issue, the last one the special number, and fields 1..7 are named by their place
// among the basic numbers, field 3 as the third.
std::string FieldName(std::size_t field) {
    if (field == 0) return "期号";
    if (field == kDrawFields - 1) return "特别号";
    return "第" + std::to_string(field) + "个基本号码";
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

// The value of a whole number of any length, past 35 given as 36: all a number is checked for.
int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > kHighestNumber) return kHighestNumber + 1;
    }
    return value;
}

std::string Quoted(std::string_view text) {
    return "“" + std::string(text) + "”";
}

// Checks the text alone: empty, not all digits, a leading zero, or a length outside
// kShortestFileIssue..kLongestFileIssue each gives its own reason.
std::optional<std::string> IssueFault(std::string_view field) {
    if (field.empty()) return "期号是空的";
    if (!AllDigits(field)) return "期号" + Quoted(field) + "不是整数";
    if (field.front() == '0' || field.size() < static_cast<std::size_t>(kShortestFileIssue) ||
        field.size() > static_cast<std::size_t>(kLongestFileIssue))
        return IssueLengthFault(field);
    return std::nullopt;
}

// The draw of the nine fields, or why they hold none.
std::variant<Draw, std::string> DrawOf(const std::array<std::string_view, kDrawFields>& fields) {
    if (auto fault = IssueFault(fields[0])) return *fault;
    Draw draw;
    // Bit n is set once number n is taken, so a repeat anywhere among the eight, the special
    // number included, is refused.
    std::bitset<kHighestNumber + 1> seen;
    for (std::size_t field = 1; field < kDrawFields; ++field) {
        const std::string_view text = fields[field];
        const std::string name = FieldName(field);
        if (text.empty()) return name + "是空的";
        if (!AllDigits(text)) return name + Quoted(text) + "不是整数";
        const int number = DigitsValue(text);
        if (number < kLowestNumber || number > kHighestNumber)
            return name + Quoted(text) + "不在1到35之间";
        if (seen.test(static_cast<std::size_t>(number)))
            return name + Quoted(text) + "与前面的号码重复";
        seen.set(static_cast<std::size_t>(number));
        draw.numbers[field - 1] = number;
    }
    // Converted only after every number passed; by now IssueFault has required digits only, no
    // leading zero and a bounded length.
    draw.issue = static_cast<IssueNo>(std::stoi(std::string(fields[0])));
    return draw;
}

}  // namespace

std::string TrimmedField(std::string_view text) {
    return std::string(Trimmed(text));
}

// Built from kShortestFileIssue and kLongestFileIssue, so the message follows those limits.
std::string IssueLengthFault(std::string_view issue) {
    return "期号" + Quoted(issue) + "应为" + std::to_string(kShortestFileIssue) + "到" +
           std::to_string(kLongestFileIssue) + "位数字(不以0开头)";
}

std::vector<std::string> SplitTableFields(std::string_view line) {
    std::vector<std::string> fields;
    // The first entry of kSeparators found anywhere in the line wins: a line holding both a tab
    // and a comma splits only at tabs, and its commas stay inside fields.
    const auto separator =
        std::find_if(std::begin(kSeparators), std::end(kSeparators),
                     [&](std::string_view s) { return line.find(s) != line.npos; });
    if (separator == std::end(kSeparators)) return SplitAtBlanks(line);
    // Empty fields in the middle stay so later columns keep their places; only trailing empty ones
    // are dropped below.
    for (std::size_t at = 0; at != std::string_view::npos;)
        fields.push_back(NextField(line, *separator, at));
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

// A heading naming all nine columns decides at once. Otherwise every non-empty row below counts as
// draw-like (exactly nine fields, the first starting with a digit) or as other: 10 of each gives
// true, and no draw-like row at all gives false.
bool IsDrawTable(const std::vector<TableRow>& rows) {
    const TableShape shape = ShapeOf(rows);
    if (shape.columns) return true;
    int draws = 0;
    int others = 0;
    for (std::size_t row = shape.firstRow; row < rows.size(); ++row) {
        if (IsEmpty(rows[row])) continue;
        const auto& fields = rows[row].fields;
        (fields.size() == kDrawFields && StartsWithDigit(fields) ? draws : others) += 1;
    }
    return draws > 0 && draws >= others;
}

// Each row is reported with its own line number; empty rows are skipped without a refusal.
void ReadDrawTable(const std::vector<TableRow>& rows, FileDrawCollector& collector) {
    const TableShape shape = ShapeOf(rows);
    for (std::size_t index = shape.firstRow; index < rows.size(); ++index) {
        const TableRow& row = rows[index];
        if (IsEmpty(row)) continue;
        std::array<std::string_view, kDrawFields> fields;
        if (shape.columns) {
            for (std::size_t i = 0; i < kDrawFields; ++i) {
                const std::size_t column = (*shape.columns)[i];
                // A named column past the row's end reads as empty, so a short row is refused by
                // DrawOf for an empty field rather than for its field count.
                fields[i] = column < row.fields.size() ? row.fields[column] : std::string_view();
            }
        } else if (row.fields.size() == kDrawFields) {
            // Without a heading a row needs exactly nine fields; the views point into rows, which
            // outlive the loop body.
            std::copy(row.fields.begin(), row.fields.end(), fields.begin());
        } else {
            collector.Refuse(row.line, "应有期号、7个基本号码和特别号共9项,此行有" +
                                           std::to_string(row.fields.size()) + "项");
            continue;
        }
        auto draw = DrawOf(fields);
        // Duplicate issues are not checked here: the collector keeps the first line's draw and
        // refuses later ones.
        if (auto* fault = std::get_if<std::string>(&draw))
            collector.Refuse(row.line, std::move(*fault));
        else
            collector.Add(std::get<Draw>(draw), row.line);
    }
}

}  // namespace quorvex
