/*
 * Drives the history commands of quorvex-cli (history, add-draw, remove-draw, update,
 * export-history and import) against a data folder prepared by the CliTest fixture. It checks
 * their JSON, their text, their exit status and the rows left in 历史记录. Draws are seeded with
 * StoreDraw or written as files, and each command runs as its own process through Cli or CliJson.
 * SQLite triggers created through OpenDatabase force failures, so the tests can show that a failed
 * store leaves the table as it was. SheetCells reads an exported workbook back so its cells can be
 * compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "history/HistoryDriver.h"
#include "support/FileBytes.h"
#include "support/ZipTestFiles.h"

namespace quorvex::testing {
namespace {

const std::vector<std::string> kHistoryColumns = {
    "总期数", "号码1", "号码2", "号码3", "号码4", "号码5",       "号码6",        "号码7",
    "特别号", "和值",  "跨度",  "奇数",  "AC值",  "邻号",        "重号",         "温度值",
    "连号",   "区间A", "区间B", "区间C", "区间D", "自定义区间I", "自定义区间II", "自定义区间III"};

using HistoryTest = CliTest;

TEST_F(HistoryTest, HistoryListsTheDrawsWithTheGridsColumnsAndStatistics) {
    StoreDraw(2024001, {1, 2, 3, 4, 5, 6, 7, 8});
    StoreDraw(2024002, {35, 9, 17, 26, 3, 11, 30, 20});

    const nlohmann::json listed = CliJson({"history"});
    EXPECT_EQ(listed["columns"], kHistoryColumns);
    ASSERT_EQ(listed["draws"].size(), 2u);
    const nlohmann::json& second = listed["draws"][1];
    EXPECT_EQ(second["总期数"], 2024002);
    EXPECT_EQ(second["号码1"], 35);  // in the order entered
    EXPECT_EQ(second["特别号"], 20);
    // The result is 131 because only the seven numbers are summed; the special number 20 is left
    // out.
    EXPECT_EQ(second["和值"], 35 + 9 + 17 + 26 + 3 + 11 + 30);
    // The span is the largest of the seven minus the smallest: 35 - 3 = 32.
    EXPECT_EQ(second["跨度"], 32);
    // The numbers 01..07 are all consecutive, and the first draw's 连号 reads 6, one for each
    // neighbouring pair.
    EXPECT_EQ(listed["draws"][0]["连号"], 6);

    const CliResult text = Cli({"history"});
    EXPECT_EQ(text.status, 0);
    // The text form opens with a space-padded heading line that runs from the first column to the
    // last.
    const std::regex heading("^ *总期数 +号码1 .* 自定义区间III\n");
    EXPECT_TRUE(std::regex_search(text.out, heading)) << text.out;
    EXPECT_NE(text.out.find("\n2024002 "), std::string::npos) << text.out;
    // There are three newlines: one for the heading and one for each of the two draws.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 3);
}

TEST_F(HistoryTest, AddDrawChecksAndStoresTheDrawAsTheEntryRowDoes) {
    // A new folder is set up as the window's first start sets it up.
    const nlohmann::json added =
        CliJson({"add-draw", "2024001", "01", "02", "03", "04", "05", "06", "07", "08"});
    // add-draw answers with the history as JSON; 01..07 sum to 28.
    ASSERT_EQ(added["draws"].size(), 1u);
    EXPECT_EQ(added["draws"][0]["和值"], 28);
    // The settings file exists because add-draw set up the empty folder before storing.
    EXPECT_TRUE(std::filesystem::exists(folder() / "quorvex.ini"));

    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    };
    // The entry row's texts send the player back to its boxes; here the argument is named.
    const Case refused[] = {
        {{"2024002", "1", "2", "3", "4", "5", "6", "7", "36"}, 2, "特别号“36”不在1到35之间"},
        {{"2024002", "1", "2", "3", "4", "5", "6", "7", "7"},
         2,
         "特别号“7”与前面的号码重复,一期的八个号码各不相同"},
        {{"2147483647", "1", "2", "3", "4", "5", "6", "7", "8"},
         2,
         "期号“2147483647”不在1到2147483646之间"},
        {{"2024009", "1", "2", "3", "4", "5", "6", "7", "8"},
         1,
         "输入的期号 2024009 不是下一期 2024002,确定要保存吗？ (--yes saves it)"},
    };
    // Status 2 means an argument was refused. Status 1 means the question about an out-of-sequence
    // issue (2024009 after 2024001) went unanswered, which --yes answers. The issue 2147483647 is
    // refused because the range stops one below it.
    for (const Case& c : refused) {
        std::vector<std::string> arguments{"add-draw"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliResult result = Cli(arguments);
        EXPECT_EQ(result.status, c.status) << c.said;
        // stderr holds exactly one line, prefixed with the program name.
        EXPECT_EQ(result.err, "quorvex-cli: " + c.said + "\n");
        EXPECT_EQ(result.out, "");
    }
    // None of the four refused draws was stored.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 1);

    // With --yes the out-of-sequence issue is stored.
    EXPECT_EQ(Cli({"add-draw", "2024009", "1", "2", "3", "4", "5", "6", "7", "8", "--yes"}).status,
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 2);
}

TEST_F(HistoryTest, RemoveDrawMeasuresTheLaterDrawsAgain) {
    StoreDraw(2024001, {1, 2, 3, 4, 5, 6, 7, 8});
    StoreDraw(2024002, {9, 10, 11, 12, 13, 14, 15, 16});
    StoreDraw(2024003, {1, 2, 3, 20, 21, 22, 23, 24});

    const CliResult removed = Cli({"remove-draw", "2024002"});

    EXPECT_EQ(removed.status, 0) << removed.err;
    // The removed draw is echoed with two-digit numbers, followed by its special number.
    EXPECT_EQ(removed.out, "已删除第 2024002 期的开奖数据(09 10 11 12 13 14 15 特别号 16)\n");
    // Issue 2024003 now follows 2024001 and repeats three of its numbers.
    const nlohmann::json history = CliJson({"history"});
    ASSERT_EQ(history["draws"].size(), 2u);
    // With 2024002 gone, 2024003's 重号 is measured against 2024001: 1, 2 and 3 recur, so the value
    // is 3.
    EXPECT_EQ(history["draws"][1]["重号"], 3);

    // Removing the same issue a second time exits 1 and changes nothing.
    const CliResult missing = Cli({"remove-draw", "2024002"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "quorvex-cli: 第 2024002 期没有开奖数据,历史记录未作更改!\n");
}

TEST_F(HistoryTest, UpdateStoresTheDrawsOfTheUpdateText) {
    // The folder is set up first because the update text is written before any command runs.
    SetUpFolder();
    const std::filesystem::path text = folder() / "draws.txt";
    // The first line carries no draw; each 第…期 line gives seven numbers and then, after +, the
    // special number.
    WriteBytes(text,
               "开奖公告\n第2024001期 21 10 26 04 03 27 18 + 32\n"
               "第2024002期 01 02 03 04 05 06 07 + 08\n");

    const nlohmann::json updated = CliJson({"update", "file://" + text.string()});

    EXPECT_EQ(updated["saved"], 2);
    EXPECT_EQ(updated["message"], "已成功更新!");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 2);

    const CliResult unreachable = Cli({"update", "file://" + (folder() / "none.txt").string()});
    EXPECT_EQ(unreachable.status, 1);
    // A URL that cannot be read gives the network failure message and exit 1.
    EXPECT_EQ(unreachable.err, "quorvex-cli: 服务器忙或网络链接断开,无法完成更新!\n");
}

// Cells of the first sheet by reference ("A1" -> its text or number).
std::map<std::string, std::string> SheetCells(const std::filesystem::path& workbook) {
    // Opens the xlsx as a zip and reads the first sheet's XML.
    const ZipArchive zip(workbook);
    const std::optional<std::string> xml = zip.Member("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml);
    std::map<std::string, std::string> cells;
    // A missing sheet fails the test through EXPECT_TRUE and returns an empty map, so a later at()
    // throws std::out_of_range.
    if (!xml) return cells;
    // Matches each cell element with an r reference, followed by either a <v> value or an inline
    // <is><t> string.
    static const std::regex cell(
        R"re(<c r="([A-Z]+[0-9]+)"[^>]*>(?:<v>([^<]*)</v>|<is><t>([^<]*)</t></is>))re");
    for (std::sregex_iterator it(xml->begin(), xml->end(), cell), end; it != end; ++it)
        cells[(*it)[1]] = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
    return cells;
}

TEST_F(HistoryTest, ExportHistoryWritesTheHeadingsAndDrawsAsCsvOrWorkbook) {
    StoreDraw(2024001, {1, 2, 3, 4, 5, 6, 7, 8});
    StoreDraw(2024002, {35, 9, 17, 26, 3, 11, 30, 20});

    const CliResult csv = Cli({"export-history", (folder() / "history.csv").string()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string bytes = ReadBytes(folder() / "history.csv");
    std::string heading;
    // Builds the comma-joined heading that the CSV must begin with.
    for (const std::string& column : kHistoryColumns)
        heading += (heading.empty() ? "" : ",") + column;
    // The file starts with three mark bytes, then the heading, then a CRLF.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF" + heading + "\r\n")) << bytes;
    EXPECT_NE(bytes.find("\r\n2024002,35,9,17,26,3,11,30,20,131,32,"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    // There are three line feeds: the heading and two draws, each ending in CRLF.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);

    const std::filesystem::path workbook = folder() / "history.xlsx";
    // A .xlsx path selects the workbook form, and the JSON reports the number of draws written.
    EXPECT_EQ(CliJson({"export-history", workbook.string()})["draws"], 2);
    const auto cells = SheetCells(workbook);
    EXPECT_EQ(cells.at("A1"), "总期数");
    EXPECT_EQ(cells.at("X1"), "自定义区间III");
    // Row 1 holds the headings, so draw 2024002 is row 3; J is the tenth column, 和值, which holds
    // 131.
    EXPECT_EQ(cells.at("A3"), "2024002");
    EXPECT_EQ(cells.at("J3"), "131");
    EXPECT_FALSE(cells.contains("A4"));
}

TEST_F(HistoryTest, ImportStoresTheGoodLinesAllOrNoneAndListsTheBadOnes) {
    SetUpFolder();
    const std::filesystem::path file = folder() / "history.csv";
    WriteBytes(file,
               "期号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号\n"
               "2024001,1,2,3,4,5,6,7,8\n"
               "2024002,3,11,17,22,28,31,35,9\n"
               "2024003,1,2,3,4,5,6,7,36\n");

    const nlohmann::json preview = CliJson({"import", file.string(), "--preview"});
    EXPECT_EQ(preview["new"], 2);
    EXPECT_EQ(preview["skipped"][0]["line"], 4);
    EXPECT_EQ(preview["skipped"][0]["reason"], "特别号“36”不在1到35之间");
    EXPECT_EQ(preview["stored"], false);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 0);

    // A failure while storing leaves the history as it was and says so.
    OpenDatabase()->exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON 历史记录 WHEN NEW.总期数=2024002 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger aborts the insert of 2024002, yet the count stays 0, so 2024001 was not kept
    // either: the import is stored all or none.
    const CliResult refused = Cli({"import", file.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.starts_with("quorvex-cli: 导入失败,历史数据没有改变。")) << refused.err;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 0);

    OpenDatabase()->exec("DROP TRIGGER refuse");
    const CliResult imported = Cli({"import", file.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("第4行：特别号“36”不在1到35之间"), std::string::npos);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 2);
    // The stored sum is 3+11+17+22+28+31+35 = 147.
    EXPECT_EQ(Count("SELECT 和值 FROM 历史记录 WHERE 总期数=2024002"), 147);

    // A file that does not exist exits 1.
    EXPECT_EQ(Cli({"import", (folder() / "missing.csv").string()}).status, 1);
}

TEST_F(HistoryTest, ImportExitsOneOnAFileItCannotReadAndZeroOnOneWithNothingNew) {
    SetUpFolder();
    StoreDraw(2024001, {1, 2, 3, 4, 5, 6, 7, 8});
    // FF FE followed by each character and a zero byte spells the same line as UTF-16
    // little-endian.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("2024002,9,10,11,12,13,14,15,16\r\n")) utf16 += {c, '\0'};
    const struct {
        const char* name;
        std::string bytes;
        int status;
        std::string said;
    } cases[] = {
        {"empty", "", 1, "文件是空的,没有开奖数据。"},
        {"binary",
         std::string{'\x7F', 'E', 'L', 'F', '\x02', '\x01', '\x01', '\0', '\0'} +
             "2024002 1 2 3 4 5 6 7 8",
         1, "不是文本文件"},
        {"no draw in it", "hello\n", 1, "文件中没有开奖数据"},
        {"every line bad", "2024002,1,2,3,4,5,6,7,36\n", 1, "文件中没有一行能读出开奖数据"},
        {"nothing new", "2024001,1,2,3,4,5,6,7,8\n", 0, "文件中没有新的或改动的开奖数据"},
        {"UTF-16 with its mark", utf16, 0, "已导入历史数据：新增1期"},
    };
    // Every case overwrites the same draws.csv. Only the last two exit 0, and their message is
    // looked for on stdout instead of stderr.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder() / "draws.csv";
        WriteBytes(file, c.bytes);

        const CliResult result = Cli({"import", file.string()});

        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE((c.status == 0 ? result.out : result.err).find(c.said), std::string::npos)
            << result.out << result.err;
    }
    // The count is 2: 2024001 was stored up front and 2024002 came from the UTF-16 file, and no
    // other case stored anything.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 2);
}

TEST_F(HistoryTest, ImportTakesAFileOfMostlyBadLinesOnlyWithYesAndNamesTheIssuesLeftMissing) {
    SetUpFolder();
    const std::filesystem::path file = folder() / "draws.csv";
    // There are two good lines (2024001 and 2024003) and three bad ones: 2024002 repeats 7,
    // 20240040 has eight digits and 2024005 has special number 36.
    WriteBytes(file,
               "2024001,1,2,3,4,5,6,7,8\n"
               "2024002,1,2,3,4,5,6,7,7\n"
               "2024003,9,10,11,12,13,14,15,16\n"
               "20240040,1,2,3,4,5,6,7,8\n"
               "2024005,1,2,3,4,5,6,7,36\n");

    // With more bad lines than readable draws, the import is refused outright unless --yes is
    // given.
    const CliResult refused = Cli({"import", file.string()});

    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.ends_with(
        "quorvex-cli: 文件中有 3 行有误,多于能读出的 2 期开奖数据,可能不是开奖历史数据,未导入,"
        "历史记录未作更改。 (--yes imports it)\n"))
        << refused.err;
    EXPECT_NE(refused.err.find("第4行：期号“20240040”应为5到7位数字(不以0开头)"),
              std::string::npos);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 0);

    const nlohmann::json preview = CliJson({"import", file.string(), "--preview"});
    EXPECT_EQ(preview["mostLinesRefused"], true);
    // missing lists gaps as [first, last] ranges; only 2024002 falls between the two good issues.
    EXPECT_EQ(preview["missing"], nlohmann::json::parse("[[2024002, 2024002]]"));

    const CliResult imported = Cli({"import", file.string(), "--yes"});

    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("导入后历史数据缺少第 2024002 期的开奖数据"), std::string::npos)
        << imported.out;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 2);
}

// add-draw and remove-draw change the history through the history driver, and a failure
// says what the driver's table says, as the history page does.
TEST_F(HistoryTest, AFailedChangeSaysWhatTheHistoryDriverSays) {
    StoreDraw(2024001, {1, 2, 3, 4, 5, 6, 7, 8});
    // Together the two triggers make every insert into and every delete from 历史记录 fail.
    OpenDatabase()->exec(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON 历史记录 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON 历史记录 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const struct {
        std::vector<std::string> arguments;
        DrawChangeOutcome outcome;
    } cases[] = {
        {{"add-draw", "2024002", "1", "2", "3", "4", "5", "6", "7", "8"},
         DrawChangeOutcome::SaveFailed},
        {{"remove-draw", "2024001"}, DrawChangeOutcome::RemovalFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const CliResult result = Cli(c.arguments);

        // The expected text comes from the driver's own message for each outcome, so the test
        // follows any change to that wording.
        const std::optional<HistoryMessage> said = DrawChangeMessage(c.outcome, 0);
        ASSERT_TRUE(said);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "quorvex-cli: " + said->text + "\n");
        EXPECT_EQ(result.out, "");
    }
    // Neither command changed the table.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 历史记录"), 1);
}

}  // namespace
}  // namespace quorvex::testing
