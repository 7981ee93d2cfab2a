/*
 * Reads a finished workbook back member by member and checks each worksheet against the SheetTally
 * kept while it was written. CheckWrittenWorkbook hands a WorkbookReader to ReadZipMembers as its
 * ZipMemberReader: Begin names a member, Data takes its unpacked text in pieces, End closes it.
 * The reader keeps each member's first and last bytes to prove it is a whole XML document, and
 * passes each expected worksheet through a SheetScanner. The scanner rebuilds a SheetTally from
 * the sheet's text with the same AddRow, AddText, AddNumberText and EndNumber calls the writer
 * made, so equal tallies mean equal rows, cell count and number text.
 */
#include "store/export/WorkbookCheck.h"

#include <xlsxwriter.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "store/ZipMembers.h"

namespace quorvex {
namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211u;
constexpr unsigned char kNumberEnd = 0xff;  // never part of a number's text
// Integers this small are doubles exactly, and the library prints them as plain digits.
constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
constexpr std::size_t kKeptHead = 256;
constexpr std::size_t kKeptTail = 64;

// One FNV-1a step: the byte is folded in by xor before the multiply, and bytes go in one at a
// time, so a text hashes the same however it is split.
std::uint64_t Hash(std::uint64_t hash, unsigned char byte) {
    return (hash ^ byte) * kFnvPrime;
}

[[noreturn]] void Fault(const std::string& what) {
    throw std::runtime_error(what);
}

// Follows a worksheet's rows and cells through its text, which arrives in pieces, and
// tallies them as the writer did.
class SheetScanner {
  public:
    // Text between tags is ignored unless a <v> is open; then it is hashed as number text, in as
    // many pieces as it arrives.
    void Feed(std::string_view piece) {
        std::size_t at = 0;
        if (insideTag_) {
            const std::size_t close = piece.find('>');
            if (close == std::string_view::npos) {
                tag_.append(piece);
                return;
            }
            tag_.append(piece.substr(0, close));
            Tag(tag_);
            insideTag_ = false;
            at = close + 1;
        }
        while (at < piece.size()) {
            const std::size_t open = piece.find('<', at);
            // When no '<' follows, open - at overruns the piece and substr stops at its end, so
            // the whole rest counts as number text.
            if (inNumber_) found_.AddNumberText(piece.substr(at, open - at));
            if (open == std::string_view::npos) return;
            const std::size_t close = piece.find('>', open + 1);
            if (close == std::string_view::npos) {
                tag_.assign(piece.substr(open + 1));
                insideTag_ = true;
                return;
            }
            Tag(piece.substr(open + 1, close - open - 1));
            at = close + 1;
        }
    }

    const SheetTally& Finish() const {
        if (insideTag_ || inRow_) Broken("it ends inside the row");
        return found_;
    }

  private:
    [[noreturn]] void Broken(const std::string& what) const {
        Fault("broken after row " + std::to_string(found_.Rows()) + ": " + what);
    }

    void Tag(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        const std::string_view body = closing ? tag.substr(1) : tag;
        // The name ends at whitespace or '/', so a tag "c r="A1" t="n"" is c, and an attribute
        // named t never counts as a t tag.
        const std::string_view name = body.substr(0, body.find_first_of(" \t\r\n/"));
        const bool empty = !closing && tag.ends_with('/');
        if (name == "row") {
            closing ? EndRow() : StartRow(body, empty);
        } else if (name == "c") {
            closing ? EndCell() : StartCell(empty);
        } else if (name == "v") {
            closing ? EndNumber() : StartNumber(empty);
        } else if (name == "t" && !closing) {
            if (!inCell_) Broken("text outside a cell");
            found_.AddText();
            ++valuesInCell_;
        }
    }

    void StartRow(std::string_view body, bool empty) {
        if (inRow_) Broken("a row starts inside the row");
        // Rows must carry r="n" and come as 1, 2, 3 and so on: after 41 rows only r="42" is
        // accepted, so a lost or repeated row fails.
        const std::size_t at = body.find(" r=\"");
        std::int64_t number = 0;
        if (at == std::string_view::npos ||
            std::from_chars(body.data() + at + 4, body.data() + body.size(), number).ec !=
                std::errc())
            Broken("a row without its number");
        if (number != found_.Rows() + 1) Broken("the next row is row " + std::to_string(number));
        found_.AddRow();
        inRow_ = !empty;
    }
    void EndRow() {
        if (!inRow_ || inCell_) Broken("a row ends where none is open");
        inRow_ = false;
    }
    void StartCell(bool empty) {
        if (!inRow_ || inCell_ || empty) Broken("a cell out of place");
        inCell_ = true;
        valuesInCell_ = 0;
    }
    void EndCell() {
        // Exactly one value per cell, an opening t or a closed v; none or two both fail.
        if (!inCell_ || valuesInCell_ != 1) Broken("a cell without its one value");
        inCell_ = false;
    }
    void StartNumber(bool empty) {
        if (!inCell_ || inNumber_ || empty) Broken("a number out of place");
        inNumber_ = true;
    }
    void EndNumber() {
        if (!inNumber_) Broken("a number ends where none is open");
        found_.EndNumber();
        inNumber_ = false;
        ++valuesInCell_;
    }

    SheetTally found_;
    std::string tag_;  // a tag cut by the end of a piece
    bool insideTag_ = false;
    bool inRow_ = false;
    bool inCell_ = false;
    bool inNumber_ = false;
    int valuesInCell_ = 0;
};

// The name of the root element, after the XML declaration.
std::optional<std::string_view> RootName(std::string_view head) {
    // Skips tags starting with ? or ! (declaration, comments); the first other tag is the root. A
    // name cut off by the end of the kept head gives nullopt.
    for (std::size_t open = head.find('<'); open != std::string_view::npos;
         open = head.find('<', open + 1)) {
        const std::string_view rest = head.substr(open + 1);
        if (rest.starts_with('?') || rest.starts_with('!')) continue;
        const std::size_t end = rest.find_first_of(" \t\r\n/>");
        if (end == std::string_view::npos || end == 0) return std::nullopt;
        return rest.substr(0, end);
    }
    return std::nullopt;
}

class WorkbookReader final : public ZipMemberReader {
  public:
    // Expects sheetN.xml for N from 1: two tallies map sheet1.xml to 0 and sheet2.xml to 1. Both
    // references are held, so the caller's objects must outlive the reader.
    WorkbookReader(const std::vector<SheetTally>& sheets, const std::atomic<bool>& abandoned)
        : sheets_(sheets), abandoned_(abandoned) {
        for (std::size_t i = 0; i < sheets.size(); ++i)
            unseen_.emplace("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", i);
    }

    // Clears what the previous member left. Only a name still in unseen_ is scanned, and it is
    // erased at once, so a second member of that name is checked only as XML.
    void Begin(const std::string& name) override {
        head_.clear();
        tail_.clear();
        scanner_.reset();
        sheet_.reset();
        const auto found = unseen_.find(name);
        if (found == unseen_.end()) return;
        sheet_ = found->second;
        scanner_.emplace();
        unseen_.erase(found);
    }

    bool Data(std::string_view piece) override {
        if (abandoned_) return false;
        if (head_.size() < kKeptHead) head_.append(piece.substr(0, kKeptHead - head_.size()));
        if (piece.size() >= kKeptTail) tail_.clear();
        // A piece of kKeptTail or more replaces the tail outright; a shorter one is appended and
        // the front trimmed: 50 kept bytes and a 20-byte piece make 70, cut to the last 64.
        tail_.append(piece.substr(piece.size() - std::min(piece.size(), kKeptTail)));
        if (tail_.size() > kKeptTail) tail_.erase(0, tail_.size() - kKeptTail);
        if (scanner_) scanner_->Feed(piece);
        return true;
    }

    void End() override {
        const std::optional<std::string_view> root = RootName(head_);
        if (!root) Fault("no XML document");
        const std::size_t last = tail_.find_last_not_of(" \t\r\n");
        const std::string_view end = std::string_view(tail_).substr(0, last + 1);
        if (last == std::string::npos || !end.ends_with("</" + std::string(*root) + ">"))
            Fault("the document breaks off before its end");
        if (!scanner_) return;
        const SheetTally& found = scanner_->Finish();
        const SheetTally& written = sheets_[*sheet_];
        if (found.Rows() != written.Rows())
            Fault("holds " + std::to_string(found.Rows()) + " rows where " +
                  std::to_string(written.Rows()) + " were written");
        if (found != written) Fault("holds other cells than were written");
    }

    // The map is ordered by name as text, so with sheet2.xml and sheet10.xml both missing,
    // sheet10.xml is the one reported.
    void RequireEverySheet() const {
        if (!unseen_.empty()) Fault(unseen_.begin()->first + " is missing");
    }

  private:
    const std::vector<SheetTally>& sheets_;
    const std::atomic<bool>& abandoned_;
    std::map<std::string, std::size_t> unseen_;
    std::string head_;
    std::string tail_;
    std::optional<std::size_t> sheet_;
    std::optional<SheetScanner> scanner_;
};

}  // namespace

void SheetTally::AddInteger(std::int64_t value) {
    // At or beyond ±2^53 the value is tallied from the double formatting AddNumber uses; 2^53
    // itself takes that path.
    if (value <= -kExactInDouble || value >= kExactInDouble) {
        AddNumber(static_cast<double>(value));
        return;
    }
    char text[24];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    AddNumberText(std::string_view(text, written.ptr - text));
    EndNumber();
}

void SheetTally::AddNumber(double value) {
    // The library's own formatting, so the text is the one the sheet holds.
    char text[LXW_ATTR_32];
    lxw_sprintf_dbl(text, value);
    AddNumberText(text);
    EndNumber();
}

void SheetTally::AddNumberText(std::string_view piece) {
    for (const char c : piece) numbers_ = Hash(numbers_, static_cast<unsigned char>(c));
}

// The separator keeps neighbouring numbers apart: 1 then 23 hashes differently from 12 then 3.
// Each number also counts as one cell, as AddText does for text.
void SheetTally::EndNumber() {
    numbers_ = Hash(numbers_, kNumberEnd);
    ++cells_;
}

bool CheckWrittenWorkbook(const std::filesystem::path& file, const std::vector<SheetTally>& sheets,
                          const std::atomic<bool>& abandoned) {
    WorkbookReader reader(sheets, abandoned);
    if (!ReadZipMembers(file, reader)) return false;
    reader.RequireEverySheet();
    return true;
}

}  // namespace quorvex
