#include "history/HistoryFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "history/DrawEntry.h"
#include "history/UpdateText.h"
#include "model/LeadingNumber.h"
#include "store/LatestIssue.h"

namespace quorvex {

namespace {

// Far beyond any draw history (a draw takes some thirty bytes).
constexpr std::uintmax_t kLargestHistoryFile = 64u << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The Chinese comma, semicolon, enumeration comma and the ideographic space.
constexpr std::string_view kWideSeparators[] = {"\xEF\xBC\x8C", "\xEF\xBC\x9B", "\xE3\x80\x81",
                                                "\xE3\x80\x80"};
// Eight '#'-separated groups follow an issue's closing '#'.
constexpr int kGroupsAfterIssue = kDrawNumberCount;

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

std::size_t SeparatorLength(std::string_view line, std::size_t at) {
    const char c = line[at];
    if (c == ',' || c == ';' || c == '\t' || c == ' ') return 1;
    for (std::string_view wide : kWideSeparators)
        if (line.substr(at, wide.size()) == wide) return wide.size();
    return 0;
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t at = 0; at < line.size();) {
        if (const std::size_t length = SeparatorLength(line, at)) {
            if (!field.empty()) fields.push_back(std::move(field));
            field.clear();
            at += length;
        } else {
            field += line[at++];
        }
    }
    if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

bool StartsWithDigit(const std::vector<std::string>& fields) {
    return !fields.empty() && IsDecimalDigit(fields.front().front());
}

bool IsTableRow(const std::vector<std::string>& fields) {
    return fields.size() == kDrawEntryBoxCount && StartsWithDigit(fields);
}

bool IsTable(const std::vector<std::string_view>& lines) {
    int rows = 0;
    int others = 0;
    for (std::string_view line : lines) {
        const auto fields = SplitFields(line);
        if (fields.empty()) continue;
        (IsTableRow(fields) ? rows : others) += 1;
    }
    // A header line is no vote against a table.
    return rows > 0 && rows >= others - 1;
}

std::string BoxName(int box) {
    if (box == 0) return "期号";
    if (box == kDrawEntryBoxCount - 1) return "特别号";
    return "第" + std::to_string(box) + "个基本号码";
}

std::string FaultReason(const DrawEntryFault& fault, const DrawEntryTexts& boxes) {
    const std::string quoted = "“" + boxes[fault.box] + "”";
    switch (fault.kind) {
        case DrawEntryFault::NumberOutOfRange:
            return BoxName(fault.box) + quoted + "不在1到35之间";
        case DrawEntryFault::NumberRepeated:
            return BoxName(fault.box) + quoted + "与前面的号码重复";
        case DrawEntryFault::NoIssue:
            return "期号" + quoted + "不是正整数";
        case DrawEntryFault::IssueTooLarge:
            return "期号" + quoted + "超过" + std::to_string(kHighestIssue);
    }
    return {};
}

// Keeps the first line of every issue; later ones are skipped.
class DrawCollector {
  public:
    explicit DrawCollector(HistoryFileDraws& result) : result_(result) {}

    void Add(const Draw& draw, int line) {
        const auto [first, added] = firstLines_.emplace(draw.issue, line);
        if (added)
            result_.draws.push_back(draw);
        else
            Skip(line, "第" + std::to_string(draw.issue) + "期已在第" +
                           std::to_string(first->second) + "行出现,只取第一次");
    }
    void Skip(int line, std::string reason) {
        result_.skipped.push_back({line, std::move(reason)});
    }

  private:
    HistoryFileDraws& result_;
    std::map<IssueNo, int> firstLines_;
};

void ReadTable(const std::vector<std::string_view>& lines, DrawCollector& collector) {
    bool headerAllowed = true;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int line = static_cast<int>(index) + 1;
        const auto fields = SplitFields(lines[index]);
        if (fields.empty()) continue;
        if (std::exchange(headerAllowed, false) && !StartsWithDigit(fields)) continue;
        if (fields.size() != kDrawEntryBoxCount) {
            collector.Skip(line, "应有期号、7个基本号码和特别号共9项,此行有" +
                                     std::to_string(fields.size()) + "项");
            continue;
        }
        DrawEntryTexts boxes;
        std::copy(fields.begin(), fields.end(), boxes.begin());
        if (const auto fault = FindDrawEntryFault(boxes))
            collector.Skip(line, FaultReason(*fault, boxes));
        else
            collector.Add(ReadDrawEntry(boxes), line);
    }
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
    for (int group = 0; group < kGroupsAfterIssue && at != std::string_view::npos; ++group)
        at = text.find('#', at + 1);
    return at == std::string_view::npos ? text.size() : at;
}

void ReadUpdateText(const std::vector<std::string_view>& lines, DrawCollector& collector) {
    const NormalisedLines normalised = NormaliseLines(lines);
    std::size_t consumed = 0;
    for (const UpdateIssue& found : ListUpdateIssues(normalised.text, 1, kHighestIssue)) {
        if (found.issueEnd < consumed) continue;
        const auto numbers = ParseUpdateDraw(normalised.text, found.issueEnd);
        if (!numbers) continue;
        collector.Add(Draw{found.issue, *numbers}, normalised.LineAt(found.issueEnd));
        consumed = NumbersEnd(normalised.text, found.issueEnd);
    }
}

}  // namespace

HistoryFileDraws ReadHistoryText(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    const auto lines = SplitLines(text);
    HistoryFileDraws result;
    DrawCollector collector(result);
    if (IsTable(lines))
        ReadTable(lines, collector);
    else
        ReadUpdateText(lines, collector);
    std::stable_sort(result.skipped.begin(), result.skipped.end(),
                     [](const SkippedLine& a, const SkippedLine& b) { return a.line < b.line; });
    return result;
}

std::string ReadHistoryFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error("无法读取所选文件。");
    if (size > kLargestHistoryFile) throw std::runtime_error("所选文件太大,不是开奖历史数据。");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw std::runtime_error("无法读取所选文件。");
    return bytes;
}

}  // namespace quorvex
