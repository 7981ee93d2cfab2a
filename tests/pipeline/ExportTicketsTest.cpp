/*
 * Tests for WriteTicketWorkbook, which writes the rows of 日志表 into an xlsx workbook. The tests
 * read each sheet back by opening the zip and matching cell XML with regexes, and compare the
 * cells with rows inserted directly into the table. They cover the question about damaged rows,
 * ordering by 序号, the split onto further sheets at a row limit, and progress callbacks. They also
 * cover stops through Yield, failed writes, a file size limit in a child process, removal of
 * leftovers from killed exports, and a second export started from inside the first one's pump.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sys/resource.h>

#include <algorithm>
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
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"
#include "support/ZipTestFiles.h"

namespace quorvex {
namespace {

using testing::TempFolder;
using testing::TestDatabase;
using testing::ZipArchive;

// A sheet's cells by reference ("A1" -> "7"), numbers as written and strings inline.
using Cells = std::map<std::string, std::string>;

// Each <c r="..."> element gives its reference and the text of its first <v> or <t>. The lazy .*?
// stops at the first </c>, so neighbouring cells stay apart. A missing sheet fails the test and
// yields no cells.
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
        // Shared strings (t="s") would put an index in <v> rather than text, so any such cell
        // fails the test.
        EXPECT_EQ((*it)[2].str().find("t=\"s\""), std::string::npos) << "no shared strings";
    }
    return cells;
}

// Gives one letter only, which is enough for the eleven columns A..K used here.
std::string Column(int index) {
    return std::string(1, static_cast<char>('A' + index));
}

// One ticket row as stored: 序号, 总期数, seven numbers, 基本号中, 特别号中 (-1 for NULL).
using TicketRow = std::array<int, 11>;

void Insert(SQLite::Database& db, int id, const TicketRow& row) {
    SQLite::Statement insert(db,
                             "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                             "号码6,号码7,基本号中,特别号中) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    // ID goes to parameter 1 and the eleven row values to parameters 2..12. A negative value calls
    // bind with no value, which SQLiteCpp binds as NULL.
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
    // The first `calls` pumps answer false, and every later one answers true, which the export
    // takes as a stop. With StopAfter(2), the third pump stops it.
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
        // IDs run 1..6 in the order of stored_, while 序号 repeats 1..3 for each issue.
        for (std::size_t i = 0; i < stored_.size(); ++i)
            Insert(database_.db(), static_cast<int>(i) + 1, stored_[i]);
    }

    // Gives bare file names in directory order, which is unspecified. The comparisons here have
    // one expected name, or sort first.
    std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().filename());
        return files;
    }
};

// The export reads every row anyway: it finds the damaged ones as it goes, and asks once,
// before the file is made.
TEST_F(ExportTicketsTest, DamagedRowsAreAskedAboutOnceEveryRowIsReadAndKeptOrLeftOut) {
    struct Case {
        DamagedRowsChoice choice;
        ExportOutcome outcome;
        int sheetRows;  // 0: no file
        int tableRows;
    };
    for (const Case& c : {Case{DamagedRowsChoice::Keep, ExportOutcome::Written, 6, 6},
                          Case{DamagedRowsChoice::Delete, ExportOutcome::Written, 5, 5},
                          Case{DamagedRowsChoice::Refuse, ExportOutcome::Refused, 0, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        database_.db().exec("DELETE FROM 日志表");
        StoreTickets();
        // The last row by 序号, 29..35 of 2026002, keeps its empty 过滤标记: it is damaged.
        database_.db().exec("UPDATE 日志表 SET 过滤标记=0 WHERE ID<>6");
        const auto target = out_ / "tickets.xlsx";
        std::filesystem::remove(target);
        std::vector<std::int64_t> asked;

        EXPECT_EQ(WriteTicketWorkbook(database_.db(), target, noYield_, {}, kSheetRowLimit,
                                      [&](std::int64_t damaged) {
                                          asked.push_back(damaged);
                                          return c.choice;
                                      }),
                  c.outcome);

        // Even Refuse is asked exactly once, with one damaged row, because the question comes
        // before any file exists.
        EXPECT_EQ(asked, std::vector<std::int64_t>{1});
        // Delete removes the damaged row from 日志表 as well as from the sheet. Keep and Refuse leave
        // all six rows.
        EXPECT_EQ(database_.db().execAndGet("SELECT COUNT(*) FROM 日志表").getInt(), c.tableRows);
        ASSERT_EQ(std::filesystem::exists(target), c.sheetRows > 0);
        if (c.sheetRows == 0) continue;
        const Cells cells = ReadSheet(ZipArchive(target), 1);
        // Row n present and row n+1 absent show that exactly n rows were written from A1.
        EXPECT_EQ(cells.count("A" + std::to_string(c.sheetRows)), 1u);
        EXPECT_EQ(cells.count("A" + std::to_string(c.sheetRows + 1)), 0u);
    }
}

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
    // Six rows of eleven cells, minus the NULL 基本号中 and 特别号中 of the three 2026001 rows, gives 60
    // cells.
    EXPECT_EQ(cells.size(), 6u * 11 - 3 * 2);
    EXPECT_FALSE(zip.Member("xl/worksheets/sheet2.xml"));
    // Only the target remains, so no temporary file is left in the folder.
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

    // With a limit of four rows, sheet 1 takes stored_ 0, 3, 1 and 4 in 序号 order, and sheet 2 gets
    // stored_ 2 and 5.
    ASSERT_EQ(WriteTicketWorkbook(database_.db(), target, noYield_, progress, 4),
              ExportOutcome::Written);

    const ZipArchive zip(target);
    const Cells first = ReadSheet(zip, 1);
    const Cells second = ReadSheet(zip, 2);
    ExpectRow(first, 4, stored_[4]);
    EXPECT_EQ(first.count("A5"), 0u);
    ExpectRow(second, 1, stored_[2]);
    ExpectRow(second, 2, stored_[5]);
    // Two rows of eleven cells, minus the two NULLs of stored_[2], gives 20 cells.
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
    // ReadSheet expects sheet1.xml to exist, so an empty table still gets a first sheet, just with
    // no cells.
    EXPECT_TRUE(ReadSheet(ZipArchive(target), 1).empty());
}

TEST_F(ExportTicketsTest, AFailedWriteLeavesNoFileAndKeepsWhatWasThere) {
    StoreTickets();
    // A folder under the chosen name: the workbook is complete, but cannot take its place.
    const auto occupied = out_ / "occupied.xlsx";
    std::filesystem::create_directory(occupied);
    std::ofstream(occupied / "keep.txt") << "kept";

    // The sheet data is complete here, and the failure comes only when the finished file would
    // replace the directory.
    EXPECT_THROW(WriteTicketWorkbook(database_.db(), occupied, noYield_), ExportFailed);
    // The parent folder does not exist, so the export must fail before any file is written.
    EXPECT_THROW(WriteTicketWorkbook(database_.db(), out_ / "missing" / "t.xlsx", noYield_),
                 ExportFailed);

    // Neither failure leaves a temporary file beside the target, and the directory's content is
    // untouched.
    EXPECT_EQ(FilesIn(out_.path()), std::vector<std::filesystem::path>{"occupied.xlsx"});
    EXPECT_EQ(FilesIn(occupied), std::vector<std::filesystem::path>{"keep.txt"});
}

TEST_F(ExportTicketsTest, AStopLeavesNoFileAndAnEarlierFileUntouched) {
    StoreTickets();
    const auto target = out_ / "tickets.xlsx";
    std::ofstream(target) << "earlier";
    StopAfter stop(2);

    // The third pump stops the export before it can replace the target.
    EXPECT_EQ(WriteTicketWorkbook(database_.db(), target, stop), ExportOutcome::Stopped);

    EXPECT_EQ(FilesIn(out_.path()), std::vector<std::filesystem::path>{"tickets.xlsx"});
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

TEST_F(ExportTicketsTest, StoppedExportsLeaveNoFileOpen) {
    StoreTickets();
    // Counts the entries of /proc/self/fd. The iterator's own descriptor is counted in both calls
    // alike.
    const auto openFiles = [] {
        const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
        return std::distance(begin(fds), end(fds));
    };
    const auto before = openFiles();
    for (int i = 0; i < 5; ++i) {
        StopAfter stop(i);
        // StopAfter(0) through StopAfter(4), with two rows per sheet, stop the export at different
        // points. Only the open descriptors are checked, not the outcomes.
        WriteTicketWorkbook(database_.db(), out_ / "tickets.xlsx", stop, {}, 2);
    }
    EXPECT_EQ(openFiles(), before);
}

// The export in a child process whose files cannot grow past limit bytes, like a disk
// that fills up: writes beyond it fail, and SIGXFSZ is ignored so the process goes on.
struct LimitedExport {
    bool failed = false;
    std::string reason;
};

// The lambda returns only after catching ExportFailed, and if the export does not fail it throws.
// So run.finished, kept as failed, marks a failed export, and the returned message is expected
// back in run.said.
LimitedExport ExportWithFileSizeLimit(const std::filesystem::path& database,
                                      const std::filesystem::path& target, rlim_t limit) {
    const testing::LimitedRun run = testing::RunWithFileSizeLimit(limit, [&] {
        // The child opens the database file on a connection of its own, read-only.
        SQLite::Database db(database, SQLite::OPEN_READONLY);
        NoYield yield;
        try {
            WriteTicketWorkbook(db, target, yield);
        } catch (const ExportFailed& e) {
            return std::string(e.what());
        }
        throw std::logic_error("the export did not fail");
    });
    return {run.finished, run.said};
}

TEST_F(ExportTicketsTest, AWriteThatFailsPartWayKeepsTheEarlierFileByteForByte) {
    // One transaction for the 2000 inserts. The seventh number cycles through 7..35 by i % 29.
    SQLite::Transaction tickets(database_.db());
    for (int i = 0; i < 2000; ++i)
        Insert(database_.db(), i + 1, {i + 1, 2026001, 1, 2, 3, 4, 5, 6, 7 + i % 29, -1, -1});
    tickets.commit();
    // An earlier export of the same tickets: its sheet shows where the rows end.
    const auto target = out_ / "tickets.xlsx";
    ASSERT_EQ(WriteTicketWorkbook(database_.db(), target, noYield_), ExportOutcome::Written);
    const std::string earlier = testing::ReadBytes(target);
    const std::string sheet = ZipArchive(target).Member("xl/worksheets/sheet1.xml").value_or("");
    // The byte offset of the end of the rows in the earlier sheet's XML. The two limits below are
    // sized from it, not from fixed numbers.
    const std::size_t rowsEnd = sheet.find("</sheetData>");
    ASSERT_NE(rowsEnd, std::string::npos);

    struct Case {
        const char* when;
        rlim_t limit;
        const char* reason;
    };
    const Case cases[] = {
        // The library's scratch file of the rows fills up while the rows are written.
        {"while the rows are written", rowsEnd / 4, "rows' scratch file"},
        // The rows fit, but the scratch copy the library assembles the sheet in does not, and
        // the library reports success all the same.
        {"while the workbook is assembled", rowsEnd - 1, "xl/worksheets/sheet1.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const LimitedExport result = ExportWithFileSizeLimit(database_.file(), target, c.limit);

        EXPECT_TRUE(result.failed);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        // Compares the whole earlier workbook byte for byte after the failed export.
        EXPECT_TRUE(testing::ReadBytes(target) == earlier);
        EXPECT_EQ(FilesIn(out_.path()), std::vector<std::filesystem::path>{"tickets.xlsx"});
    }
}

TEST_F(ExportTicketsTest, TheNextExportRemovesLeftoversOfKilledExportsAndNothingElse) {
    StoreTickets();
    namespace fs = std::filesystem;
    // A leftover is a dot, a name ending in .xlsx, another dot and exactly six letters or digits.
    // The base name may itself hold a dot, as in named.txt.
    const std::vector<std::string> leftovers = {
        ".tickets.xlsx.a1B2c3", ".投注号码_20260101.xlsx.ZZZZZZ", ".named.txt.xlsx.000000"};
    // Each of these misses one part of that pattern. Some have no leading dot, five or seven
    // characters, or a '-'. Others end in .xls, have nothing before .xlsx, or have no suffix at
    // all.
    const std::vector<std::string> unrelated = {"notes.txt",
                                                ".hidden",
                                                ".tickets.xlsx",
                                                ".tickets.xlsx.a1B2c",
                                                ".tickets.xlsx.a1B2c3d",
                                                "tickets.xlsx.a1B2c3",
                                                ".tickets.xlsx.a1-2c3",
                                                ".tickets.xls.a1B2c3",
                                                ".xlsx.abcdef"};
    for (const std::string& name : leftovers) testing::WriteBytes(out_ / name, "");
    for (const std::string& name : unrelated) testing::WriteBytes(out_ / name, "kept");
    // Named like leftovers, but not files of their own.
    fs::create_directory(out_ / ".folder.xlsx.abcdef");
    // Only regular files are removed. The directory and the symlink stay, and notes.txt, the
    // link's target, keeps its content.
    fs::create_symlink(out_ / "notes.txt", out_ / ".link.xlsx.abcdef");

    ASSERT_EQ(WriteTicketWorkbook(database_.db(), out_ / "tickets.xlsx", noYield_),
              ExportOutcome::Written);

    std::vector<fs::path> expected(unrelated.begin(), unrelated.end());
    expected.insert(expected.end(), {"tickets.xlsx", ".folder.xlsx.abcdef", ".link.xlsx.abcdef"});
    std::sort(expected.begin(), expected.end());
    std::vector<fs::path> files = FilesIn(out_.path());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expected);
    for (const std::string& name : unrelated) EXPECT_EQ(testing::ReadBytes(out_ / name), "kept");
}

// At its first pump the player starts a second export into the same folder, and then looks
// whether the first one's temporary is still there.
class ExportMeanwhile final : public Yield {
  public:
    ExportMeanwhile(SQLite::Database& db, std::filesystem::path target)
        : db_(db), target_(std::move(target)) {}
    // On the first pump, it runs a whole second export into the same folder and then looks for the
    // first export's ".first.xlsx." temporary. Every pump returns false, so the first export goes
    // on, and later pumps do nothing once outcome is set.
    bool Pump() override {
        if (outcome) return false;
        NoYield inner;
        outcome = WriteTicketWorkbook(db_, target_, inner);
        for (const auto& entry : std::filesystem::directory_iterator(target_.parent_path()))
            firstKept = firstKept || entry.path().filename().string().starts_with(".first.xlsx.");
        return false;
    }
    std::optional<ExportOutcome> outcome;
    bool firstKept = false;

  private:
    SQLite::Database& db_;
    std::filesystem::path target_;
};

TEST_F(ExportTicketsTest, AnExportUnderWayIsNoLeftoverToTheNext) {
    StoreTickets();
    ExportMeanwhile second(database_.db(), out_ / "second.xlsx");

    // The second export's leftover cleanup runs while the first export's temporary exists, and it
    // must leave that temporary alone.
    ASSERT_EQ(WriteTicketWorkbook(database_.db(), out_ / "first.xlsx", second),
              ExportOutcome::Written);

    EXPECT_EQ(second.outcome, ExportOutcome::Written);
    EXPECT_TRUE(second.firstKept);
    for (const char* name : {"first.xlsx", "second.xlsx"})
        EXPECT_EQ(ReadSheet(ZipArchive(out_ / name), 1).size(), 6u * 11 - 3 * 2) << name;
}

TEST(DefaultExportFileNameTest, CarriesTheDate) {
    // Year, month and day are written as eight digits, with month and day zero-padded.
    EXPECT_EQ(DefaultExportFileName(2026, 3, 7), "投注号码_20260307.xlsx");
}

}  // namespace
}  // namespace quorvex
