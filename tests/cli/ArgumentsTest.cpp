/*
 * Drives the real quorvex-cli through the CliTest fixture to check how it reads its arguments. A
 * table of refused argument lists expects exit status 2, nothing on standard output and a one-line
 * message that names the argument. The data folder stays empty through all of these refusals. The
 * file then checks that decimal numbers with leading zeros are still accepted. Other tests check
 * that a number given to both --pick and --bankers counts once, as a banker, and that commands
 * which only read refuse a missing --data-dir while a writing command makes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliFixture.h"

namespace quorvex::testing {
namespace {

using ArgumentsTest = CliTest;

// Joins the words with a space after each, only to label a failed expectation with the command
// that caused it; {"a","b"} gives "a b ".
std::string Shown(const std::vector<std::string>& arguments) {
    std::string shown;
    for (const std::string& word : arguments) shown += word + " ";
    return shown;
}

// Every number is digits and nothing else; anything more was once read by its leading digits
// ("1e1" stored 01, "abc" set a bound of 0) or as C reads it ("010" is 8, "0x5" is 5).
TEST_F(ArgumentsTest, ANumberThatIsNotWholeAndDecimalIsRefusedNamingItsArgument) {
    // The two tails a refusal can end with: kNotWhole where only a whole decimal number fits,
    // kNotListed where a list of numbers and a-b ranges fits, as for --pick, --bankers and zone
    // numbers.
    const std::string kNotWhole = "不是整数(只能由数字0-9组成)";
    const std::string kNotListed = "既不是整数,也不是范围 a-b(如 1-10)";
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    // Each case pairs the arguments with the message expected after the "quorvex-cli: " prefix;
    // the message quotes the word exactly as given, a leading space included, and range and
    // duplicate checks are refused the same way.
    const Case refused[] = {
        {{"add-draw", "2019154", "1e1", "2", "3", "4", "5", "6", "7", "8"},
         "号码1“1e1”" + kNotWhole},
        {{"add-draw", "2019154", "1", "2", "3", "4", "5", "6", "7", "9abc"},
         "特别号“9abc”" + kNotWhole},
        {{"add-draw", "+2019154", "1", "2", "3", "4", "5", "6", "7", "8"},
         "期号“+2019154”" + kNotWhole},
        {{"add-draw", "2019154", "1", "2", "3", "4", "36", "6", "7", "8"},
         "号码5“36”不在1到35之间"},
        {{"add-draw", "2019154", "1", "2", "3", "4", "5", "6", "7", "7"},
         "特别号“7”与前面的号码重复,一期的八个号码各不相同"},
        {{"condition", "set", "1", "abc", "100"}, "low: “abc”" + kNotWhole},
        {{"condition", "add", "1", "28", "1e2"}, "high: “1e2”" + kNotWhole},
        {{"condition", "set", " 4", "28", "100"}, "n: “ 4”" + kNotWhole},
        {{"generate", "+3", "--pick", "1-10"}, "issue: “+3”" + kNotWhole},
        {{"generate", "2024001", "--pick", "1-9,1e1"}, "--pick: “1e1”" + kNotListed},
        {{"generate", "2024001", "--pick", "1-10", "--bankers", "-3"},
         "--bankers: “-3”" + kNotListed},
        {{"pick-best", "2024001", "0x10"}, "count: “0x10”" + kNotWhole},
        {{"filter", "2024001", "--wheel", "5.0"}, "--wheel: “5.0”" + kNotWhole},
        {{"backtest", "--draws", "true"}, "--draws: “true”" + kNotWhole},
        {{"zone", "set", "I", "1", "+3"}, "numbers: “+3”" + kNotListed},
        {{"remove-draw", "abc"}, "issue: “abc”" + kNotWhole},
        {{"smaller-wheel", "2024001", "--pick", "1-10", "--seconds", "1e3"},
         "--seconds: “1e3”" + kNotWhole},
        {{"check-range", "2024001", "2023001-2023x"}, "range: “2023x”" + kNotWhole},
    };
    for (const Case& c : refused) {
        const CliResult result = Cli(c.arguments);
        EXPECT_EQ(result.status, 2) << Shown(c.arguments);
        EXPECT_EQ(result.out, "") << Shown(c.arguments);
        EXPECT_EQ(result.err, "quorvex-cli: " + c.said + "\n") << Shown(c.arguments);
    }
    // Every refusal came before anything was written, so the folder the fixture made empty is
    // still empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder()));

    // Leading zeros are a decimal number's own: "010" is ten, as "08" is eight.
    const nlohmann::json added =
        CliJson({"add-draw", "2024001", "01", "02", "03", "04", "05", "06", "07", "08"});
    // 01 to 07 sum to 28, so the seven main numbers were read as 1 to 7; the eighth, 08, is not
    // part of that sum (1 to 8 would give 36).
    EXPECT_EQ(added["draws"][0]["和值"], 28);
    const nlohmann::json set = CliJson({"condition", "set", "1", "0100", "0180"});
    // The setting printed by set is the one stored, as conditions lists it; it holds 100 and 180,
    // so 0100 and 0180 were read as decimal, not as octal 64 and 128.
    EXPECT_EQ(set["setting"], CliJson({"conditions"})["conditions"][0]["setting"]);
    EXPECT_NE(set["setting"].get<std::string>().find("100"), std::string::npos) << set;
    EXPECT_NE(set["setting"].get<std::string>().find("180"), std::string::npos) << set;
}

// A banker is a state of its own on the condition page: a number given in both lists is a
// banker, and the pick must make a ticket.
TEST_F(ArgumentsTest, ANumberInPickAndBankersIsABankerAndThePickMustMakeATicket) {
    // Sets the folder up once before the runs, so each generate finds the database a first start
    // makes.
    SetUpFolder();
    struct Case {
        std::vector<std::string> pick;
        const char* tickets;  // the generation's message, or the refusal
        int status;
    };
    // 27132 is C(19,6): banker 7 plus six of the other 19 numbers of 1-20. Banker 11 lies outside
    // 1-10, leaving ten numbers to pick six from, and 210 is C(10,6). The refusals have three and
    // six distinct numbers, the 6 counted once, below a ticket's seven, and eight bankers exceed
    // seven.
    const Case cases[] = {
        {{"--pick", "1-20", "--bankers", "7"}, "初始化选号完成!共 27132 注！", 0},
        {{"--pick", "1-10", "--bankers", "11"}, "初始化选号完成!共 210 注！", 0},
        {{"--pick", "1,2,3"},
         "quorvex-cli: --pick: 选取的号码连同胆码只有 3 个,组不成一注,请至少给出 7 个号码",
         2},
        {{"--pick", "1-6", "--bankers", "6"},
         "quorvex-cli: --pick: 选取的号码连同胆码只有 6 个,组不成一注,请至少给出 7 个号码",
         2},
        {{"--pick", "1-10", "--bankers", "1-8"},
         "quorvex-cli: --bankers: 胆码有 8 个,一注只有 7 个号码",
         2},
    };
    for (const Case& c : cases) {
        // --replace lets each generate replace the tickets before it, so only the last successful
        // pick, the one with banker 11, is left for the count below.
        std::vector<std::string> arguments{"generate", "2024001", "--replace"};
        arguments.insert(arguments.end(), c.pick.begin(), c.pick.end());
        const CliResult result = Cli(arguments);
        EXPECT_EQ(result.status, c.status) << Shown(arguments) << result.err;
        // A success's message is checked on standard output, a refusal's on standard error with
        // its prefix.
        EXPECT_EQ(c.status == 0 ? result.out : result.err, std::string(c.tickets) + "\n")
            << Shown(arguments);
    }
    // The banker is in every ticket of the last pick generated.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 日志表 WHERE 11 NOT IN "
                    "(号码1,号码2,号码3,号码4,号码5,号码6,号码7)"),
              0);
}

TEST_F(ArgumentsTest, AMissingDataFolderIsRefusedByWhatOnlyReadsAndMadeByWhatWrites) {
    // A path that does not exist under the fixture's folder, as a mistyped --data-dir gives.
    const std::filesystem::path missing = folder() / "typo";
    for (std::vector<std::string> reading : {std::vector<std::string>{"history"},
                                             {"tickets"},
                                             {"conditions"},
                                             {"zones"},
                                             {"import", "--preview", "draws.csv"},
                                             {"export-history", "history.csv"}}) {
        const std::string shown = Shown(reading);
        // --data-dir goes in front, and RunCli is used because Cli would add the fixture's own
        // folder.
        reading.insert(reading.begin(), {"--data-dir", missing.string()});
        const CliResult refused = RunCli(reading);
        // Exit status 1, not the 2 of a bad argument: the arguments are well formed and only the
        // folder is missing.
        EXPECT_EQ(refused.status, 1) << shown;
        EXPECT_EQ(refused.out, "") << shown;
        EXPECT_EQ(refused.err,
                  "quorvex-cli: 数据文件夹“" + missing.string() + "”不存在,请检查 --data-dir。\n")
            << shown;
    }
    // None of the reading commands made the folder.
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A zone set writes, so it makes the folder, reports that on standard error and still exits 0;
    // history then finds the folder.
    const CliResult made = RunCli({"--data-dir", missing.string(), "zone", "set", "I", "1-3"});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "quorvex-cli: 已新建数据文件夹“" + missing.string() + "”\n");
    EXPECT_EQ(RunCli({"--data-dir", missing.string(), "history"}).status, 0);
}

}  // namespace
}  // namespace quorvex::testing
