#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pipeline/ExportTickets.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::TempFolder;
using testing::TestDatabase;

// Just enough of the zip format to read back what the export wrote: the central directory,
// then each member stored or deflated.
class ZipArchive {
  public:
    explicit ZipArchive(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        std::size_t end = bytes_.size() - 22;
        while (end > 0 && U32(end) != 0x06054b50) --end;
        const std::uint16_t entries = U16(end + 10);
        std::size_t at = U32(end + 16);
        for (int i = 0; i < entries; ++i) {
            const std::uint16_t method = U16(at + 10);
            const std::uint32_t packed = U32(at + 20);
            const std::uint32_t size = U32(at + 24);
            const std::uint16_t nameLength = U16(at + 28);
            const std::size_t header = U32(at + 42);
            const std::string name = bytes_.substr(at + 46, nameLength);
            const std::size_t data = header + 30 + U16(header + 26) + U16(header + 28);
            members_[name] = Unpack(method, bytes_.substr(data, packed), size);
            at += 46 + nameLength + U16(at + 30) + U16(at + 32);
        }
    }

    std::optional<std::string> Member(const std::string& name) const {
        const auto found = members_.find(name);
        if (found == members_.end()) return std::nullopt;
        return found->second;
    }

  private:
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
    }
    std::uint32_t U32(std::size_t at) const {
        return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
    }
    unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }

    static std::string Unpack(std::uint16_t method, const std::string& packed, std::size_t size) {
        if (method == 0) return packed;
        std::string out(size, '\0');
        z_stream stream{};
        inflateInit2(&stream, -MAX_WBITS);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        stream.avail_in = static_cast<uInt>(packed.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        EXPECT_EQ(result, Z_STREAM_END);
        return out;
    }

    std::string bytes_;
    std::map<std::string, std::string> members_;
};

// A sheet's cells by reference ("A1" -> "7"), numbers as written and strings inline.
using Cells = std::map<std::string, std::string>;

Cells ReadSheet(const ZipArchive& zip, int sheet) {
    const auto xml = zip.Member("xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
    EXPECT_TRUE(xml) << "sheet " << sheet;
    Cells cells;
    if (!xml) return cells;
    static const std::regex cell(R"re(<c r="([A-Z]+[0-9]+)"([^>]*)>(.*?)</c>)re");
    static const std::regex value(R"re(<v>([^<]*)</v>|<t>([^<]*)</t>)re");
    for (auto it = std::sregex_iterator(xml->begin(), xml->end(), cell);
         it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[3];
        std::smatch v;
        if (std::regex_search(body, v, value)) cells[(*it)[1]] = v[1].matched ? v[1] : v[2];
        EXPECT_EQ((*it)[2].str().find("t=\"s\""), std::string::npos) << "no shared strings";
    }
    return cells;
}

std::string Column(int index) {
    return std::string(1, static_cast<char>('A' + index));
}

// One ticket row as stored: 序号, 总期数, seven numbers, 基本号中, 特别号中 (-1 for NULL).
using TicketRow = std::array<int, 11>;

void Insert(SQLite::Database& db, int id, const TicketRow& row) {
    SQLite::Statement insert(db,
                             "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                             "号码6,号码7,基本号中,特别号中) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    insert.bind(1, id);
    for (int c = 0; c < 11; ++c) {
        if (row[c] < 0)
            insert.bind(c + 2);
        else
            insert.bind(c + 2, row[c]);
    }
    insert.exec();
}

// Cells a row should give in the sheet, NULLs left out.
void ExpectRow(const Cells& cells, int sheetRow, const TicketRow& row) {
    for (int c = 0; c < 11; ++c) {
        const std::string ref = Column(c) + std::to_string(sheetRow);
        if (row[c] < 0)
            EXPECT_EQ(cells.count(ref), 0u) << ref << " should be empty";
        else
            EXPECT_EQ(cells.count(ref) ? cells.at(ref) : "<none>", std::to_string(row[c])) << ref;
    }
}

class StopAfter final : public Yield {
  public:
    explicit StopAfter(int calls) : left_(calls) {}
    bool Pump() override { return --left_ < 0; }

  private:
    int left_;
};

class ExportTicketsTest : public ::testing::Test {
  protected:
    TestDatabase database_;
    TempFolder out_;
    NoYield noYield_;

    // Two issues of three tickets each, stored issue by issue; the second issue's tickets
    // were checked against their draw, the first's not.
    const std::vector<TicketRow> stored_ = {
        {1, 2026001, 1, 2, 3, 4, 5, 6, 7, -1, -1},
        {2, 2026001, 1, 2, 3, 4, 5, 6, 8, -1, -1},
        {3, 2026001, 1, 2, 3, 4, 5, 6, 9, -1, -1},
        {1, 2026002, 10, 11, 12, 13, 14, 15, 16, 3, 0},
        {2, 2026002, 10, 11, 12, 13, 14, 15, 17, 2, 1},
        {3, 2026002, 29, 30, 31, 32, 33, 34, 35, 0, 0},
    };

    void StoreTickets() {
        for (std::size_t i = 0; i < stored_.size(); ++i)
            Insert(database_.db(), static_cast<int>(i) + 1, stored_[i]);
    }

    std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().filename());
        return files;
    }
};

TEST_F(ExportTicketsTest, WritesEveryTicketOrderedBySequenceFromA1WithoutHeadings) {
    StoreTickets();
    const auto target = out_ / "tickets.xlsx";

    ASSERT_EQ(WriteTicketWorkbook(database_.db(), target, noYield_), ExportOutcome::Written);

    const ZipArchive zip(target);
    const Cells cells = ReadSheet(zip, 1);
    // Ordered by 序号 alone: the two issues interleave 1, 1, 2, 2, 3, 3.
    const std::vector<TicketRow> expected = {stored_[0], stored_[3], stored_[1],
                                             stored_[4], stored_[2], stored_[5]};
    for (std::size_t r = 0; r < expected.size(); ++r)
        ExpectRow(cells, static_cast<int>(r) + 1, expected[r]);
    EXPECT_EQ(cells.size(), 6u * 11 - 3 * 2);
    EXPECT_FALSE(zip.Member("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(FilesIn(out_.path()), std::vector<std::filesystem::path>{"tickets.xlsx"});
}

TEST_F(ExportTicketsTest, ContinuesOnFurtherSheetsPastTheRowLimit) {
    StoreTickets();
    const auto target = out_ / "tickets.xlsx";
    std::vector<std::int64_t> reported;
    std::int64_t total = 0;
    bool assembling = false;
    const ExportProgress progress{[&](std::int64_t n) { total = n; },
                                  [&](std::int64_t n) { reported.push_back(n); },
                                  [&] { assembling = true; }};

    ASSERT_EQ(WriteTicketWorkbook(database_.db(), target, noYield_, progress, 4),
              ExportOutcome::Written);

    const ZipArchive zip(target);
    const Cells first = ReadSheet(zip, 1);
    const Cells second = ReadSheet(zip, 2);
    ExpectRow(first, 4, stored_[4]);
    EXPECT_EQ(first.count("A5"), 0u);
    ExpectRow(second, 1, stored_[2]);
    ExpectRow(second, 2, stored_[5]);
    EXPECT_EQ(second.size(), 2u * 11 - 2);
    EXPECT_FALSE(zip.Member("xl/worksheets/sheet3.xml"));
    const std::string workbook = zip.Member("xl/workbook.xml").value_or("");
    EXPECT_NE(workbook.find("name=\"Sheet2\""), std::string::npos);
    EXPECT_EQ(total, 6);
    EXPECT_TRUE(assembling);
}

TEST_F(ExportTicketsTest, AnEmptyTableGivesAnEmptyFirstSheet) {
    const auto target = out_ / "empty.xlsx";
    ASSERT_EQ(WriteTicketWorkbook(database_.db(), target, noYield_), ExportOutcome::Written);
    EXPECT_TRUE(ReadSheet(ZipArchive(target), 1).empty());
}

TEST_F(ExportTicketsTest, AFailedWriteLeavesNoFileAndKeepsWhatWasThere) {
    StoreTickets();
    // A folder under the chosen name: the workbook is complete, but cannot take its place.
    const auto occupied = out_ / "occupied.xlsx";
    std::filesystem::create_directory(occupied);
    std::ofstream(occupied / "keep.txt") << "kept";

    EXPECT_THROW(WriteTicketWorkbook(database_.db(), occupied, noYield_), ExportFailed);
    EXPECT_THROW(WriteTicketWorkbook(database_.db(), out_ / "missing" / "t.xlsx", noYield_),
                 ExportFailed);

    EXPECT_EQ(FilesIn(out_.path()), std::vector<std::filesystem::path>{"occupied.xlsx"});
    EXPECT_EQ(FilesIn(occupied), std::vector<std::filesystem::path>{"keep.txt"});
}

TEST_F(ExportTicketsTest, AStopLeavesNoFileAndAnEarlierFileUntouched) {
    StoreTickets();
    const auto target = out_ / "tickets.xlsx";
    std::ofstream(target) << "earlier";
    StopAfter stop(2);

    EXPECT_EQ(WriteTicketWorkbook(database_.db(), target, stop), ExportOutcome::Stopped);

    EXPECT_EQ(FilesIn(out_.path()), std::vector<std::filesystem::path>{"tickets.xlsx"});
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

TEST_F(ExportTicketsTest, StoppedExportsLeaveNoFileOpen) {
    StoreTickets();
    const auto openFiles = [] {
        const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
        return std::distance(begin(fds), end(fds));
    };
    const auto before = openFiles();
    for (int i = 0; i < 5; ++i) {
        StopAfter stop(i);
        WriteTicketWorkbook(database_.db(), out_ / "tickets.xlsx", stop, {}, 2);
    }
    EXPECT_EQ(openFiles(), before);
}

TEST(DefaultExportFileNameTest, CarriesTheDate) {
    EXPECT_EQ(DefaultExportFileName(2026, 3, 7), "投注号码_20260307.xlsx");
}

}  // namespace
}  // namespace quorvex
