/*
 * Turns the first worksheet of an .xlsx workbook into rows of text. ReadZipMembers feeds
 * MemberCollector, which keeps only the workbook, its relations, the shared strings and the
 * top-level sheet parts. FirstSheetPart follows the workbook's first sheet id through the
 * relations to a part name, and falls back to sheet1.xml when it finds none. SharedStrings builds
 * the string table, and SheetReader walks the sheet XML once, building rows and placing each
 * cell's text by its column. Every member is parsed in place from the collector's strings, so the
 * collector must outlive each reader made on it.
 */
#include "store/WorkbookRows.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "store/ZipMembers.h"

namespace quorvex {
namespace {

// Far beyond the XML of any table of draws; a file that unpacks to more is refused rather
// than held in memory.
constexpr std::uint64_t kLargestUnpacked = 256u << 20;
// Member names as the zip directory stores them; FirstSheetPart turns a relation's target into
// this form.
constexpr std::string_view kWorkbook = "xl/workbook.xml";
constexpr std::string_view kWorkbookRelations = "xl/_rels/workbook.xml.rels";
constexpr std::string_view kSharedStrings = "xl/sharedStrings.xml";
constexpr std::string_view kSheetFolder = "xl/worksheets/";
constexpr std::string_view kFirstSheetByDefault = "xl/worksheets/sheet1.xml";
// Whole numbers below this print exactly as integers.
constexpr double kLargestExactInteger = 9007199254740992.0;

// Keeps only parts directly inside xl/worksheets/: "xl/worksheets/sheet2.xml" passes,
// "xl/worksheets/_rels/sheet2.xml.rels" fails on its ending, and "xl/worksheets/sub/a.xml" fails
// on the slash after the folder.
bool Wanted(std::string_view name) {
    if (name == kWorkbook || name == kWorkbookRelations || name == kSharedStrings) return true;
    return name.starts_with(kSheetFolder) && name.ends_with(".xml") &&
           name.find('/', kSheetFolder.size()) == std::string_view::npos;
}

// Keeps the members the first sheet needs.
class MemberCollector final : public ZipMemberReader {
  public:
    // std::map keeps a node in place while later members are inserted, so current_ stays valid
    // until End.
    void Begin(const std::string& name) override {
        current_ = Wanted(name) ? &members_[name] : nullptr;
    }
    bool Data(std::string_view piece) override {
        if (current_ == nullptr) return true;
        kept_ += piece.size();
        // The cap adds up the bytes of all kept members. Returning false makes ReadZipMembers stop
        // and return false, which ReadFirstSheetRows reports as too large.
        if (kept_ > kLargestUnpacked) return false;
        current_->append(piece);
        return true;
    }
    void End() override { current_ = nullptr; }

    const std::string* Member(std::string_view name) const {
        const auto found = members_.find(std::string(name));
        return found == members_.end() ? nullptr : &found->second;
    }

  private:
    std::map<std::string, std::string> members_;
    // Where Data appends; null between members and for members that are not wanted.
    std::string* current_ = nullptr;
    std::uint64_t kept_ = 0;
};

// fromRawData does not copy, so member must stay alive and unchanged while the reader is in use.
QXmlStreamReader XmlOf(const std::string& member) {
    return QXmlStreamReader(
        QByteArray::fromRawData(member.data(), static_cast<qsizetype>(member.size())));
}

// atEnd is also true after a parse error, so every reading loop is followed by this call to tell a
// broken member from a finished one.
void ThrowOnError(const QXmlStreamReader& xml, std::string_view member) {
    if (xml.hasError())
        throw std::runtime_error(std::string(member) + ": " + xml.errorString().toStdString());
}

// The value of an attribute by its local name, whatever its prefix ("r:id").
QStringView Attribute(const QXmlStreamReader& xml, QStringView name) {
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        if (attribute.name() == name) return attribute.value();
    return {};
}

// The part the first <sheet> of the workbook names, through the workbook's relations.
std::optional<std::string> FirstSheetPart(const MemberCollector& members) {
    const std::string* workbook = members.Member(kWorkbook);
    const std::string* relations = members.Member(kWorkbookRelations);
    if (workbook == nullptr || relations == nullptr) return std::nullopt;
    QString id;
    QXmlStreamReader xml = XmlOf(*workbook);
    // Stops at the first <sheet> that carries an id; a <sheet> without one is passed over.
    while (id.isEmpty() && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") id = Attribute(xml, u"id").toString();
    }
    ThrowOnError(xml, kWorkbook);
    if (id.isEmpty()) return std::nullopt;
    QXmlStreamReader links = XmlOf(*relations);
    while (!links.atEnd()) {
        links.readNext();
        if (!links.isStartElement() || links.name() != u"Relationship" ||
            Attribute(links, u"Id") != id)
            continue;
        const std::string target = Attribute(links, u"Target").toString().toStdString();
        // An absolute target such as "/xl/worksheets/sheet1.xml" loses its slash; a relative one
        // such as "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
        return target.starts_with('/') ? target.substr(1) : "xl/" + target;
    }
    ThrowOnError(links, kWorkbookRelations);
    return std::nullopt;
}

// The text of the element the reader stands on: its <t> children's, phonetic runs left out.
std::string RunText(QXmlStreamReader& xml) {
    std::string text;
    const QString element = xml.name().toString();
    // Reads up to the end tag with the start element's name, leaving the caller's loop on that
    // tag. The texts of all <t> children are joined in order, and phonetic runs are skipped whole
    // because they hold <t> children of their own.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element) break;
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"t")
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        else if (xml.name() == u"rPh")
            xml.skipCurrentElement();
    }
    return text;
}

std::vector<std::string> SharedStrings(const MemberCollector& members) {
    std::vector<std::string> strings;
    const std::string* member = members.Member(kSharedStrings);
    if (member == nullptr) return strings;
    QXmlStreamReader xml = XmlOf(*member);
    while (!xml.atEnd()) {
        xml.readNext();
        // The position of each <si> in this vector is the index that a cell of type "s" stores.
        if (xml.isStartElement() && xml.name() == u"si") strings.push_back(RunText(xml));
    }
    ThrowOnError(xml, kSharedStrings);
    return strings;
}

// "B12" -> 1; nullopt when the reference names no column.
std::optional<std::size_t> ColumnOf(QStringView reference) {
    // Reads up to three leading capitals: "AA7" gives 1*26+1 = 27, so 26. "7", an empty reference
    // or a fourth letter gives nullopt.
    std::size_t column = 0;
    std::size_t letters = 0;
    for (QChar c : reference) {
        if (c < u'A' || c > u'Z') break;
        column = column * 26 + static_cast<std::size_t>(c.unicode() - u'A' + 1);
        if (++letters > 3) return std::nullopt;
    }
    if (letters == 0) return std::nullopt;
    return column - 1;
}

// A stored number as a player reads it: 2006042, not 2006042.0 or 2.006042E6.
std::string NumberText(const std::string& stored) {
    double value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // Text that is not wholly a number, such as "12abc", comes back unchanged.
    if (error != std::errc() || end != stored.data() + stored.size()) return stored;
    // Fractions, and magnitudes of 2^53 or more, keep their stored text; "2.006042E6" parses to
    // 2006042 and prints as "2006042".
    if (value != std::trunc(value) || std::fabs(value) >= kLargestExactInteger) return stored;
    return std::to_string(static_cast<std::int64_t>(value));
}

// Holds references to the sheet text, its name and the shared strings, so it lives only for the
// single Rows call in ReadFirstSheetRows.
class SheetReader {
  public:
    SheetReader(const std::string& sheet, std::string_view name,
                const std::vector<std::string>& shared)
        : xml_(XmlOf(sheet)), name_(name), shared_(shared) {}

    std::vector<WorkbookRow> Rows() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (!xml_.isStartElement()) continue;
            if (xml_.name() == u"row")
                StartRow();
            else if (xml_.name() == u"c")
                ReadCell();
        }
        ThrowOnError(xml_, name_);
        // A <row> with no <c> left an empty entry and is dropped here; a cell with empty text
        // still keeps its row.
        std::erase_if(rows_, [](const WorkbookRow& row) { return row.cells.empty(); });
        return std::move(rows_);
    }

  private:
    void StartRow() {
        // Without r the row follows the previous one, and the first is 1. An r that does not parse
        // gives 0 and is refused below.
        std::int64_t number = rows_.empty() ? 1 : rows_.back().number + 1;
        const QStringView given = Attribute(xml_, u"r");
        if (!given.isEmpty()) number = given.toLongLong();
        if (number < 1) throw std::runtime_error(std::string(name_) + ": a row without its number");
        rows_.push_back({number, {}});
        nextColumn_ = 0;
    }

    void ReadCell() {
        if (rows_.empty()) throw std::runtime_error(std::string(name_) + ": a cell outside a row");
        const std::optional<std::size_t> given = ColumnOf(Attribute(xml_, u"r"));
        // A cell without a usable reference takes the column after the previous cell of its row.
        const std::size_t column = given.value_or(nextColumn_);
        nextColumn_ = column + 1;
        const QString type = Attribute(xml_, u"t").toString();
        std::string value;
        bool inlineText = false;
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isEndElement() && xml_.name() == u"c") break;
            if (!xml_.isStartElement()) continue;
            if (xml_.name() == u"v") {
                value = xml_.readElementText().toStdString();
            } else if (xml_.name() == u"is") {
                value = RunText(xml_);
                inlineText = true;
            } else {
                xml_.skipCurrentElement();
            }
        }
        std::vector<std::string>& cells = rows_.back().cells;
        // Gaps are filled with empty texts: a row whose only cell is "C5" gives {"", "", text}.
        if (cells.size() <= column) cells.resize(column + 1);
        cells[column] = inlineText ? value : CellText(type, value);
    }

    std::string CellText(const QString& type, const std::string& value) const {
        // The stored value must be wholly a decimal index below shared_.size(); anything else
        // throws.
        if (type == u"s") {
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), index);
            if (error != std::errc() || end != value.data() + value.size() ||
                index >= shared_.size())
                throw std::runtime_error(std::string(name_) + ": a shared text that is missing");
            return shared_[index];
        }
        // No type or "n" means a number; other types keep the stored text as it is.
        if (type.isEmpty() || type == u"n") return NumberText(value);
        return value;
    }

    QXmlStreamReader xml_;
    std::string_view name_;
    const std::vector<std::string>& shared_;
    std::vector<WorkbookRow> rows_;
    std::size_t nextColumn_ = 0;
};

}  // namespace

std::vector<WorkbookRow> ReadFirstSheetRows(const std::filesystem::path& path) {
    MemberCollector members;
    // Returns false only when the collector hit its cap; damage throws from ReadZipMembers with
    // the member's name in front.
    if (!ReadZipMembers(path, members))
        throw std::runtime_error("the workbook unpacks to more than " +
                                 std::to_string(kLargestUnpacked >> 20) + " MB");
    const std::string part = FirstSheetPart(members).value_or(std::string(kFirstSheetByDefault));
    const std::string* sheet = members.Member(part);
    if (sheet == nullptr) throw std::runtime_error("no worksheet " + part);
    const std::vector<std::string> shared = SharedStrings(members);
    return SheetReader(*sheet, part, shared).Rows();
}

}  // namespace quorvex
