/*
 * Checks reading the stored history into a table and writing that table out as CSV or as a
 * workbook. ReadHistoryTable is checked for its column count, issue ordering and empty statistics
 * cells. HistoryFileFormatOf is checked for choosing by extension. The exact CSV bytes are checked
 * next. The last tests check that a failed or disk-full export throws HistoryExportFailed, keeps
 * whatever stood at the target, and leaves no stray file in the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "history/HistoryExport.h"
#include "history/HistoryTable.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::TestDatabase;
using testing::WriteBytes;

TEST(HistoryTableTest, TheDrawsComeInIssueOrderWithEveryColumnButWhetherTheyAreComplete) {
    TestDatabase database;
    // Stored out of issue order, so the table's row order must come from sorting by issue.
    database.AddDraw(2024002, {8, 9, 10, 11, 12, 13, 14}, 15);
    database.AddDraw(2024001, {1, 2, 3, 4, 5, 6, 7}, 8);

    const HistoryTable table = ReadHistoryTable(database.db());

    // 24 columns run from 总期数 to 自定义区间III, whether or not their values are computed.
    ASSERT_EQ(table.columns.size(), 24u);
    EXPECT_EQ(table.columns.front(), "总期数");
    EXPECT_EQ(table.columns.back(), "自定义区间III");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0], HistoryCell(std::int64_t{2024001}));
    // Column 0 is the issue and 1..7 the seven numbers, so column 8 of the second row is its
    // special number, 15.
    EXPECT_EQ(table.rows[1][8], HistoryCell(std::int64_t{15}));
    // Statistics not yet computed are empty cells.
    EXPECT_EQ(table.rows[1][9], HistoryCell());
}

// Matching ignores case, and a bare name with the letters of an extension but no dot gives no
// format.
TEST(HistoryExportTest, TheFormatIsTheExtensions) {
    EXPECT_EQ(HistoryFileFormatOf("history.csv"), HistoryFileFormat::Csv);
    EXPECT_EQ(HistoryFileFormatOf("/a/History.XLSX"), HistoryFileFormat::Workbook);
    EXPECT_EQ(HistoryFileFormatOf("history.txt"), std::nullopt);
    EXPECT_EQ(HistoryFileFormatOf("csv"), std::nullopt);
}

TEST(HistoryExportTest, CsvQuotesWhatWouldBreakAFieldAndLeavesEmptyCellsEmpty) {
    TempFolder folder;
    const HistoryTable table{{"总期数", "和值", "备注"},
                             {{std::int64_t{2024001}, HistoryCell(), std::string("a,\"b\"")},
                              {std::int64_t{2}, 1.5, std::string("x\ny")}}};
    NoYield yield;

    EXPECT_TRUE(WriteHistoryFile(table, folder / "h.csv", HistoryFileFormat::Csv, yield));

    // Expected bytes: a UTF-8 byte order mark and CRLF row ends. An empty cell is nothing between
    // commas. A field with a comma or quote is quoted, with each inner quote doubled. A field with
    // a newline is quoted and keeps the raw newline.
    EXPECT_EQ(ReadBytes(folder / "h.csv"),
              "\xEF\xBB\xBF总期数,和值,备注\r\n2024001,,\"a,\"\"b\"\"\"\r\n2,1.5,\"x\ny\"\r\n");
}

TEST(HistoryExportTest, AFailedExportLeavesTheTargetAsItWasAndNoTemporaryBeside) {
    TempFolder folder;
    const HistoryTable table{{"总期数"}, {{std::int64_t{2024001}}}};
    NoYield yield;
    // A folder where the file should go: the finished file cannot take its place.
    const fs::path occupied = folder / "occupied.csv";
    fs::create_directory(occupied);
    WriteBytes(occupied / "kept.txt", "kept");

    // Both targets are directories, and the CSV one holds a file that must survive the failed
    // write.
    for (const fs::path& target : {occupied, fs::path(folder / "occupied.xlsx")}) {
        if (target.extension() == ".xlsx") fs::create_directory(target);
        // The xlsx target's format comes from its extension, so this exercises the workbook writer
        // as well as the CSV one.
        EXPECT_THROW(WriteHistoryFile(table, target, *HistoryFileFormatOf(target), yield),
                     HistoryExportFailed);
        EXPECT_TRUE(fs::is_directory(target));
    }
    EXPECT_EQ(ReadBytes(occupied / "kept.txt"), "kept");
    // Counts regular files directly in the folder; zero means no partial or temporary file was
    // left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 0);
}

// A full disk is told in the program's own words for the text file and the workbook alike,
// never in the words of the library that wrote it.
TEST(HistoryExportTest, AFullDiskIsNamedTheSameWayForBothFormats) {
    TempFolder folder;
    // 400 rows of two cells, enough that the message's size estimate comes to 12 KB.
    HistoryTable table{{"总期数", "和值"}, {}};
    for (std::int64_t issue = 2024001; issue <= 2024400; ++issue)
        table.rows.push_back({issue, std::int64_t{100}});
    for (const char* name : {"history.csv", "history.xlsx"}) {
        const fs::path target = folder / name;
        // A full disk refuses every byte the same way a limit of none does.
        const testing::LimitedRun run = testing::RunWithFileSizeLimit(0, [&] {
            NoYield yield;
            try {
                WriteHistoryFile(table, target, *HistoryFileFormatOf(target), yield);
            } catch (const HistoryExportFailed& failure) {
                return std::string(failure.what());
            }
            return std::string("written");
        });
        EXPECT_TRUE(run.finished) << name;
        // The text must begin with the program's own wording around the target path and its folder
        // path, followed by the free space.
        EXPECT_TRUE(run.said.starts_with("历史记录未能导出到“" + target.string() +
                                         "”,原有文件保持原样。文件夹(" + folder.path().string() +
                                         ")所在的磁盘已满：剩余 "))
            << run.said;
        EXPECT_NE(run.said.find(",本次操作约需 12 KB。"), std::string::npos) << run.said;
        // No file, not even a partial one, may be left at the target.
        EXPECT_FALSE(fs::exists(target)) << name;
    }
}

}  // namespace
}  // namespace quorvex
