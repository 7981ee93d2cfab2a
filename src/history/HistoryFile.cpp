/*
 * Turns a history file into draws and refused lines. ReadHistoryFile caps the size, refuses old
 * Office compound documents, reads zip-marked files as workbooks by path and decodes everything
 * else for ReadHistoryText. Text is split into lines and tried as a draw table. Only when
 * IsDrawTable rejects it are the same lines normalised and searched as update text. Each path
 * fills one FileDrawCollector bound to the result, then orders the refused lines by line number.
 */
#include "history/HistoryFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "history/DrawTable.h"
#include "history/UpdateText.h"
#include "store/WorkbookRows.h"

namespace quorvex {

namespace {

// Far beyond any draw history (a draw takes some thirty bytes).
constexpr std::uintmax_t kLargestHistoryFile = 64u << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kZipMark = "PK\x03\x04";
// Excel 97-2003 workbooks and the other compound documents of old Office.
constexpr std::string_view kCompoundDocumentMark = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// Eight '#'-separated groups follow an issue's closing '#'.
constexpr int kGroupsAfterIssue = kDrawNumberCount;
// 10'000 is the smallest five-digit issue and 9'999'999 the largest seven-digit one, which is the
// kShortestFileIssue to kLongestFileIssue range.
constexpr IssueNo kLowestFileIssue = 10'000;
constexpr IssueNo kHighestFileIssue = 9'999'999;
// Longer digit groups are read only to tell the player about an issue that is too long.
constexpr IssueNo kHighestGroupRead = std::numeric_limits<IssueNo>::max();

constexpr const char* kUnreadableMessage = "无法读取所选文件。";
constexpr const char* kTooLargeMessage = "所选文件太大,不是开奖历史数据。";
constexpr const char* kNoDrawMessage =
    "文件中没有开奖数据：既不是每行一期的表格(期号、7个基本号码、特别号),"
    "也不是开奖公告文本。";
constexpr const char* kNotAWorkbookMessage =
    "文件是压缩文件,但不是能读取的Excel工作簿(.xlsx),或者已经损坏。";
constexpr const char* kNoTableInWorkbookMessage =
    "工作簿的第一个工作表不是开奖数据表格：应每行一期,依次为期号、7个基本号码和特别号,"
    "或有标题行标明“期号”、“号码1”…“号码7”和“特别号”。";
constexpr const char* kOldWorkbookMessage =
    "文件是旧版Excel工作簿(.xls)或其它Office文档,无法读取。请在Excel中另存为.xlsx"
    "或CSV文件后再导入。";

// A lone '\r' before each '\n' is dropped, so CRLF and LF files give the same lines. Since the
// loop runs while start <= size, "a\r\nb\n" gives "a", "b" and a final "", and an empty text gives
// one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<TableRow> RowsOfLines(const std::vector<std::string_view>& lines) {
    std::vector<TableRow> rows;
    rows.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index)
        rows.push_back({static_cast<int>(index) + 1, SplitTableFields(lines[index])});
    return rows;
}

// Normalises line by line, so that every place of the normalised text knows its line;
// joined as one text they normalise to what the whole text does.
struct NormalisedLines {
    std::string text;
    std::vector<std::size_t> lineStarts;

    int LineAt(std::size_t at) const {
        const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), at);
        return static_cast<int>(std::distance(lineStarts.begin(), after));
    }
};

NormalisedLines NormaliseLines(const std::vector<std::string_view>& lines) {
    NormalisedLines result;
    for (std::string_view line : lines) {
        // A '#' keeps the groups of adjacent lines apart. None is added after a trailing '#', and
        // a line's leading '#' is dropped, so no "##" appears at a boundary.
        if (!result.text.empty() && result.text.back() != '#') result.text += '#';
        result.lineStarts.push_back(result.text.size());
        std::string normalised = NormaliseUpdateText(line);
        if (!normalised.empty() && normalised.front() == '#' && !result.text.empty())
            normalised.erase(0, 1);
        result.text += normalised;
    }
    return result;
}

// Where the eight groups after an issue end, so that none of them is taken for an issue.
std::size_t NumbersEnd(std::string_view text, std::size_t issueEnd) {
    std::size_t at = issueEnd;
    // Each step finds the next '#' after the last one. Too few of them leave npos, which becomes
    // the text's end, so everything after the issue counts as its numbers.
    for (int group = 0; group < kGroupsAfterIssue && at != std::string_view::npos; ++group)
        at = text.find('#', at + 1);
    return at == std::string_view::npos ? text.size() : at;
}

void ReadUpdateText(const std::vector<std::string_view>& lines, FileDrawCollector& collector) {
    const NormalisedLines normalised = NormaliseLines(lines);
    std::size_t consumed = 0;
    // Groups up to the largest IssueNo are listed so that a too-long issue can be reported; only
    // those up to kHighestFileIssue become draws.
    for (const UpdateIssue& found :
         ListUpdateIssues(normalised.text, kLowestFileIssue, kHighestGroupRead)) {
        // consumed is where the last accepted draw's numbers end. An issue found before it lies
        // inside those numbers and is no new draw.
        if (found.issueEnd < consumed) continue;
        const int line = normalised.LineAt(found.issueEnd);
        const auto numbers = ParseUpdateDraw(normalised.text, found.issueEnd);
        const std::string issue = std::to_string(found.issue);
        if (found.issue > kHighestFileIssue) {
            // A long number is no issue unless a whole draw follows it, as one would.
            if (numbers) collector.Refuse(line, IssueLengthFault(issue));
            continue;
        }
        if (!numbers) {
            collector.Refuse(line, "期号" + issue +
                                       "后面没有完整的一期号码(7个基本号码和特别号,"
                                       "都在1到35之间且互不重复)");
            continue;
        }
        collector.Add(Draw{found.issue, *numbers}, line);
        consumed = NumbersEnd(normalised.text, found.issueEnd);
    }
}

void SortRefusedLines(HistoryFileDraws& result) {
    // Stable, so refusals of one line keep the order they were made in.
    std::stable_sort(result.skipped.begin(), result.skipped.end(),
                     [](const SkippedLine& a, const SkippedLine& b) { return a.line < b.line; });
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::error_code error;
    // The size is checked before opening, so an oversized file is refused without reading its
    // bytes.
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw HistoryFileRefused(kUnreadableMessage);
    if (size > kLargestHistoryFile) throw HistoryFileRefused(kTooLargeMessage);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HistoryFileRefused(kUnreadableMessage);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw HistoryFileRefused(kUnreadableMessage);
    return bytes;
}

HistoryFileDraws ReadWorkbook(const std::filesystem::path& path) {
    std::vector<TableRow> rows;
    try {
        for (WorkbookRow& row : ReadFirstSheetRows(path)) {
            // Cells are trimmed, and each row keeps the number the workbook reader gives it, so
            // refusals name those rows.
            for (std::string& cell : row.cells) cell = TrimmedField(cell);
            rows.push_back({static_cast<int>(row.number), std::move(row.cells)});
        }
    } catch (const std::runtime_error&) {
        throw HistoryFileRefused(kNotAWorkbookMessage);
    }
    if (!IsDrawTable(rows)) throw HistoryFileRefused(kNoTableInWorkbookMessage);
    HistoryFileDraws result;
    FileDrawCollector collector(result);
    ReadDrawTable(rows, collector);
    SortRefusedLines(result);
    return result;
}

}  // namespace

HistoryFileDraws ReadHistoryText(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const auto lines = SplitLines(text);
    const auto rows = RowsOfLines(lines);
    HistoryFileDraws result;
    FileDrawCollector collector(result);
    if (IsDrawTable(rows))
        ReadDrawTable(rows, collector);
    else
        ReadUpdateText(lines, collector);
    SortRefusedLines(result);
    return result;
}

HistoryFileDraws ReadHistoryFile(const std::filesystem::path& path) {
    const std::string bytes = ReadBytes(path);
    if (bytes.starts_with(kCompoundDocumentMark)) throw HistoryFileRefused(kOldWorkbookMessage);
    HistoryFileDraws result = bytes.starts_with(kZipMark)
                                  ? ReadWorkbook(path)
                                  : ReadHistoryText(DecodeHistoryFileText(bytes));
    // A file that gives only refused lines is still returned, so the player sees why each line
    // failed.
    if (result.draws.empty() && result.skipped.empty()) throw HistoryFileRefused(kNoDrawMessage);
    return result;
}

}  // namespace quorvex
