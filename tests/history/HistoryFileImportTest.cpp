/*
 * Runs whole files through reading, planning and importing the way the window does, and checks
 * what reaches the stored history. ImportFile reads a file with ReadHistoryFile and turns a
 * HistoryFileRefused into a refused outcome. Otherwise it plans against the state's database, sets
 * the confirmation flag, and calls ImportHistory with a scratch distribution database. The tests
 * cover refused files of many kinds, each accepted text encoding, round trips through the
 * program's own exports, workbooks laid out as spreadsheet programs write them, issue digit
 * counts, confirming mostly bad files, and naming the issues an import leaves missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "HistoryTestState.h"
#include "history/DistributionDb.h"
#include "history/HistoryExport.h"
#include "history/HistoryFile.h"
#include "history/HistoryImport.h"
#include "history/HistoryTable.h"
#include "history/SaveDraw.h"
#include "store/Connections.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/ZipTestFiles.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using testing::HistoryTestState;
using testing::TempFolder;
using testing::WriteBytes;

// Issues 2006001..2006003 with numbers of their own.
void StoreThreeDraws(HistoryTestState& state) {
    // An ASSERT failing inside this void helper returns only from the helper; the calling test
    // carries on.
    ASSERT_TRUE(SaveDraw(state.context, 2006001, {1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(SaveDraw(state.context, 2006002, {9, 10, 11, 12, 13, 14, 15, 16}));
    ASSERT_TRUE(SaveDraw(state.context, 2006003, {17, 18, 19, 20, 21, 22, 23, 24}));
}

// The file through the import as the window runs it, the player confirming when asked.
struct FileImport {
    bool refused = false;  // the file was refused before any plan was made
    std::string message;   // the refusal or the import's message
    // The plan PlanHistoryImport made; it stays default-constructed when the file was refused.
    HistoryImportPlan plan;
    // Whether ImportHistory reported the draws as stored.
    bool stored = false;
};

FileImport ImportFile(HistoryTestState& state, const fs::path& file, bool confirm = false) {
    FileImport outcome;
    HistoryFileDraws draws;
    try {
        // Only HistoryFileRefused is caught, so any other exception from reading fails the test.
        draws = ReadHistoryFile(file);
    } catch (const HistoryFileRefused& refusal) {
        outcome.refused = true;
        outcome.message = refusal.what();
        return outcome;
    }
    // The plan is made against the history as it stands before this import.
    outcome.plan = PlanHistoryImport(state.db(), draws);
    // Sets the answer the window would get from the player when most lines are refused.
    // Unconfirmed, such a plan is not stored, as the mostly-bad-lines test shows.
    outcome.plan.refusedLinesConfirmed = confirm;
    // Each import gets a new distribution database in a scratch folder, which is removed when the
    // function returns.
    TempFolder scratch;
    const auto distribution = OpenMainConnection(
        BuildDistributionConnectionString(CreateDistributionDb(scratch / "distribution.tmp")));
    const HistoryImportResult result = ImportHistory(state.context, *distribution, outcome.plan);
    outcome.stored = result.stored;
    outcome.message = result.message;
    return outcome;
}

// Builds UTF-16 text with its byte order mark by putting a zero byte after (little-endian) or
// before (big-endian) each byte. For example, 'A' becomes FF FE 41 00 or FE FF 00 41. This is only
// right for ASCII input.
std::string Utf16(const std::string& ascii, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

std::string RandomBytes(std::size_t count) {
    // A fixed seed gives the same bytes on every run, so a failure reproduces.
    std::mt19937 random(20240613);
    std::string bytes(count, '\0');
    // Only the low 8 bits of each 32-bit output are kept.
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Two draws in table form with CRLF line ends, the first zero-padded and the second not. The
// string is reused inside both refused and accepted files below.
constexpr const char* kTwoDraws =
    "2006004,01,02,03,04,05,06,07,08\r\n2006005,9,10,11,12,13,14,15,16\r\n";

TEST(HistoryFileImportTest, AFileThatIsNoDrawHistoryIsRefusedWithItsReasonAndChangesNothing) {
    TempFolder folder;
    const std::string binary = "不是文本文件";
    const std::string encoding = "不是UTF-8或带字节顺序标记(BOM)的UTF-16编码的文本";
    const std::string empty = "文件是空的";
    const std::string noDraw = "文件中没有开奖数据";
    const std::string notAWorkbook = "不是能读取的Excel工作簿";
    // Each case writes its own file and gives the reason text that the refusal must contain.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> write;
        std::string reason;
    } cases[] = {
        {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(1 << 20)); }, binary},
        {"random bytes around a draw",
         [](const fs::path& f) {
             // Valid draw lines surrounded by random bytes must still be refused as not text,
             // rather than having the draws picked out.
             WriteBytes(f, RandomBytes(4096) + "\n" + kTwoDraws + RandomBytes(4096));
         },
         binary},
        {"a program", [](const fs::path& f) { fs::copy_file("/bin/ls", f); }, binary},
        {"empty", [](const fs::path& f) { WriteBytes(f, ""); }, empty},
        {"a byte order mark and blank lines",
         [](const fs::path& f) { WriteBytes(f, "\xEF\xBB\xBF\r\n  \r\n"); }, empty},
        {"GBK",
         [](const fs::path& f) { WriteBytes(f, "\xBF\xAA\xBD\xB1 " + std::string(kTwoDraws)); },
         encoding},
        {"UTF-16 without its mark",
         [](const fs::path& f) { WriteBytes(f, Utf16(kTwoDraws, true).substr(2)); }, encoding},
        {"text without draws",
         [](const fs::path& f) { WriteBytes(f, "开奖公告\n本期销售额 123 元\n"); }, noDraw},
        {"a broken workbook",
         [](const fs::path& f) {
             // Writes a zip holding only the start of a sheet, then keeps only the first half of
             // its bytes, so the archive itself is cut short.
             testing::WriteStoredZip(f, {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData>"}});
             const std::string whole = testing::ReadBytes(f);
             WriteBytes(f, whole.substr(0, whole.size() / 2));
         },
         notAWorkbook},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state per case, each with the same three stored draws, so one case's effects
        // cannot reach the next.
        HistoryTestState state;
        StoreThreeDraws(state);
        // Taken before the import, to show that a refused file leaves every stored row as it was.
        const auto before = state.HistoryDump();
        // Every file is named .csv, the broken workbook included, so the reason given must come
        // from the content, not the name.
        const fs::path file = folder / (std::string(c.name) + ".csv");
        c.write(file);

        const FileImport outcome = ImportFile(state, file);

        EXPECT_TRUE(outcome.refused);
        EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
        EXPECT_EQ(state.HistoryDump(), before);
    }
}

// Each case writes the same two draws in another encoding, and both must come back with their
// exact numbers.
TEST(HistoryFileImportTest, UnicodeTextsAreReadInEveryAcceptedEncoding) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8", kTwoDraws},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + std::string(kTwoDraws)},
        {"UTF-16 little-endian", Utf16(kTwoDraws, true)},
        {"UTF-16 big-endian", Utf16(kTwoDraws, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryTestState state;
        StoreThreeDraws(state);
        // Every case writes to the same file name, overwriting the previous case's file.
        WriteBytes(folder / "draws.txt", c.bytes);

        const FileImport outcome = ImportFile(state, folder / "draws.txt");

        ASSERT_TRUE(outcome.stored) << outcome.message;
        EXPECT_EQ(state.Numbers(2006004), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(state.Numbers(2006005), (std::array<int, 8>{9, 10, 11, 12, 13, 14, 15, 16}));
    }
}

TEST(HistoryFileImportTest, TheProgramsOwnExportsImportBackToExactlyTheSameHistory) {
    HistoryTestState original;
    std::mt19937 random(7);
    IssueNo issue = 2006140;
    // 40 draws from 2006140 to 2006153 (14 issues) and then from 2007001 (26 issues), so the
    // history crosses a year's end.
    for (int n = 0; n < 40; ++n, issue = issue == 2006153 ? 2007001 : issue + 1) {
        std::vector<int> pool(35);
        std::iota(pool.begin(), pool.end(), 1);
        // Shuffles 1..35 and takes the first kDrawNumberCount, so each draw's numbers are distinct
        // and within range.
        std::shuffle(pool.begin(), pool.end(), random);
        DrawNumbers numbers{};
        std::copy_n(pool.begin(), kDrawNumberCount, numbers.begin());
        ASSERT_TRUE(SaveDraw(original.context, issue, numbers));
    }
    TempFolder folder;
    for (const char* name : {"history.csv", "history.xlsx"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder / name;
        // Exports every column ReadHistoryTable gives and imports the file into an empty state;
        // the whole dump must match, not only the numbers.
        ASSERT_TRUE(WriteHistoryFile(ReadHistoryTable(original.db()), file,
                                     *HistoryFileFormatOf(file), original.yield));
        HistoryTestState imported;

        const FileImport outcome = ImportFile(imported, file);

        ASSERT_TRUE(outcome.stored) << outcome.message;
        EXPECT_TRUE(outcome.plan.skipped.empty());
        EXPECT_TRUE(outcome.plan.missing.empty());
        EXPECT_EQ(imported.HistoryDump(), original.HistoryDump());
    }
}

TEST(HistoryFileImportTest, AWorkbookSavedBySpreadsheetProgramsIsReadByItsHeadingAndSharedTexts) {
    TempFolder folder;
    const fs::path file = folder / "draws.xlsx";
    // The sheet the workbook names first is not sheet1.xml, the headings are shared texts
    // (one of them in two runs), the columns are in an order of their own and a cell is empty.
    testing::WriteStoredZip(
        file,
        {{"xl/workbook.xml",
          R"(<?xml version="1.0"?><workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="开奖" sheetId="2" r:id="rId7"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<?xml version="1.0"?><Relationships><Relationship Id="rId7" Target="worksheets/sheet9.xml"/></Relationships>)"},
         {"xl/sharedStrings.xml",
          R"(<sst><si><t>特别号</t></si><si><r><t>期</t></r><r><t>号</t></r></si><si><t>号码1</t></si><si><t>号码2</t></si><si><t>号码3</t></si><si><t>号码4</t></si><si><t>号码5</t></si><si><t>号码6</t></si><si><t>号码7</t></si><si><t>备注</t></si></sst>)"},
         {"xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
         {"xl/worksheets/sheet9.xml",
          R"(<worksheet><sheetData>)"
          R"(<row r="1"><c r="A1" t="s"><v>9</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c><c r="F1" t="s"><v>5</v></c><c r="G1" t="s"><v>6</v></c><c r="H1" t="s"><v>7</v></c><c r="I1" t="s"><v>8</v></c><c r="J1" t="s"><v>0</v></c></row>)"
          R"(<row r="2"><c r="B2"><v>2.006004E6</v></c><c r="C2"><v>1</v></c><c r="D2"><v>2</v></c><c r="E2"><v>3</v></c><c r="F2"><v>4</v></c><c r="G2"><v>5</v></c><c r="H2"><v>6</v></c><c r="I2"><v>7</v></c><c r="J2"><v>8</v></c></row>)"
          R"(<row r="4"><c r="A4" t="inlineStr"><is><t>补录</t></is></c><c r="B4"><v>2006005</v></c><c r="C4"><v>9</v></c><c r="D4"><v>10</v></c><c r="E4"><v>11</v></c><c r="F4"><v>12</v></c><c r="G4"><v>13</v></c><c r="H4"><v>14</v></c><c r="I4"><v>15</v></c></row>)"
          R"(</sheetData></worksheet>)"}});
    HistoryTestState state;

    const FileImport outcome = ImportFile(state, file);

    // Headings map by shared-string index: J1's 0 is 特别号, B1's 1 is the two-run 期号, C1..I1 are
    // 号码1..号码7 and A1 is 备注.
    ASSERT_TRUE(outcome.stored) << outcome.message;
    // Row 2's issue is in column B and written as 2.006004E6, yet it still reads as 2006004,
    // because headings rather than positions place each field.
    EXPECT_EQ(state.Numbers(2006004), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(state.Numbers(2006005), std::nullopt);
    // Row 4 has no J cell, so its special number is empty and the whole row is skipped.
    ASSERT_EQ(outcome.plan.skipped.size(), 1u);
    // The skipped line is 4, taken from the row's r attribute, even though it is only the third
    // row element.
    EXPECT_EQ(outcome.plan.skipped[0].line, 4);
    EXPECT_EQ(outcome.plan.skipped[0].reason, "特别号是空的");
}

TEST(HistoryFileImportTest, AnIssueHasFiveToSevenDigitsInATableAndInAnUpdateText) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string text;
        int refusedLine;
        std::string reason;
    } cases[] = {
        {"table",
         "2006004,1,2,3,4,5,6,7,8\n20162000,1,2,3,4,5,6,7,8\n2006005,9,10,11,12,13,14,15,16\n", 2,
         "期号“20162000”应为5到7位数字(不以0开头)"},
        {"table, four digits",
         "2006004,1,2,3,4,5,6,7,8\n2016,1,2,3,4,5,6,7,8\n2006005,9,10,11,12,13,14,15,16\n", 2,
         "期号“2016”应为5到7位数字(不以0开头)"},
        {"update text",
         "第2006004期 01 02 03 04 05 06 07 + 08\n第20162000期 01 02 03 04 05 06 07 + 08\n"
         "第2006005期 09 10 11 12 13 14 15 + 16\n",
         2, "期号“20162000”应为5到7位数字(不以0开头)"},
    };
    // In each form, the middle line's issue has eight or four digits; only that line is skipped,
    // and its neighbours import.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryTestState state;
        StoreThreeDraws(state);
        WriteBytes(folder / "draws.txt", c.text);

        const FileImport outcome = ImportFile(state, folder / "draws.txt");

        ASSERT_TRUE(outcome.stored) << outcome.message;
        ASSERT_EQ(outcome.plan.skipped.size(), 1u);
        EXPECT_EQ(outcome.plan.skipped[0].line, c.refusedLine);
        EXPECT_EQ(outcome.plan.skipped[0].reason, c.reason);
        // Neither the long issue nor the short one may reach the history under any reading.
        EXPECT_EQ(state.Numbers(20162000), std::nullopt);
        EXPECT_EQ(state.Numbers(2016), std::nullopt);
        // 5 rows: the three stored draws plus 2006004 and 2006005.
        EXPECT_EQ(state.HistoryDump().size(), 5u);
    }
}

TEST(HistoryFileImportTest, AFileOfMostlyBadLinesIsImportedOnlyOnceThePlayerConfirms) {
    TempFolder folder;
    WriteBytes(folder / "draws.csv",
               "2006004,1,2,3,4,5,6,7,8\n"
               "2006005,1,2,3,4,5,6,7,7\n"
               "20060060,1,2,3,4,5,6,7,8\n"
               "2006007,1,2,3,4,5,6,7,99\n");
    HistoryTestState state;
    StoreThreeDraws(state);
    const auto before = state.HistoryDump();

    // Unconfirmed, the import stores nothing, and the message gives both counts.
    const FileImport unconfirmed = ImportFile(state, folder / "draws.csv");

    EXPECT_TRUE(unconfirmed.plan.MostLinesRefused());
    EXPECT_EQ(unconfirmed.plan.skipped.size(), 3u);
    EXPECT_FALSE(unconfirmed.stored);
    EXPECT_EQ(unconfirmed.message,
              "文件中有 3 行有误,多于能读出的 1 期开奖数据,可能不是开奖历史数据,未导入,"
              "历史数据没有改变。");
    EXPECT_EQ(state.HistoryDump(), before);

    // The same file into the same state, now confirmed: only 2006004 is added, giving 4 rows.
    const FileImport confirmed = ImportFile(state, folder / "draws.csv", true);

    ASSERT_TRUE(confirmed.stored) << confirmed.message;
    EXPECT_EQ(state.HistoryDump().size(), 4u);
    EXPECT_EQ(state.Numbers(2006004), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(HistoryFileImportTest, TheIssuesAnImportLeavesMissingAreNamedInThePlanAndTheMessage) {
    TempFolder folder;
    // Stored: 2006001..2006003. The 2006005 line is refused for its 36, and 2006153 followed by
    // 2007001 crosses the year.
    WriteBytes(folder / "draws.csv",
               "期号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号\n"
               "2006004,1,2,3,4,5,6,7,8\n"
               "2006005,1,2,3,4,5,6,7,36\n"
               "2006006,9,10,11,12,13,14,15,16\n"
               "2006010,1,2,3,4,5,6,7,8\n"
               "2006153,1,2,3,4,5,6,7,8\n"
               "2007001,9,10,11,12,13,14,15,16\n");
    HistoryTestState state;
    StoreThreeDraws(state);

    const FileImport outcome = ImportFile(state, folder / "draws.csv");

    ASSERT_TRUE(outcome.stored) << outcome.message;
    // Across the year's end nothing is missing; 2006011..2006152 lie between imported draws.
    EXPECT_EQ(outcome.plan.missing,
              (std::vector<IssueSpan>{{2006005, 2006005}, {2006007, 2006009}, {2006011, 2006152}}));
    // A single-issue span is written as one issue, a longer one as first to last, and the total
    // follows in brackets.
    EXPECT_EQ(MissingIssuesText(outcome.plan.missing),
              "第 2006005 期、第 2006007 至 2006009 期、第 2006011 至 2006152 期(共 146 期)");
    // The import's message ends with the same text the plan's spans produce.
    EXPECT_TRUE(outcome.message.ends_with(
        "导入后历史数据缺少第 2006005 期、第 2006007 至 2006009 期、第 2006011 至 2006152 "
        "期(共 146 期)的开奖数据,请核对。"))
        << outcome.message;
}

TEST(HistoryFileImportTest, ANamedSpanListStopsAfterTheFirstFew) {
    std::vector<IssueSpan> missing;
    // Seven single spans, 2006002 to 2006014 in steps of two.
    for (IssueNo issue = 2006002; issue <= 2006014; issue += 2) missing.push_back({issue, issue});
    // Only the first five spans are named, followed by the number of places (7) and the total (7).
    EXPECT_EQ(MissingIssuesText(missing),
              "第 2006002 期、第 2006004 期、第 2006006 期、第 2006008 期、第 2006010 期等 7 处"
              "(共 7 期)");
    // A single lone issue gets neither a place count nor a total.
    EXPECT_EQ(MissingIssuesText({{2006002, 2006002}}), "第 2006002 期");
}

}  // namespace
}  // namespace quorvex
