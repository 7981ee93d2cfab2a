/*
 * Tests CheckWrittenWorkbook against a real workbook written by libxlsxwriter and unpacked into
 * its members. SetUp writes a 3-by-11 sheet of numbers and records the same rows and integers in a
 * SheetTally, so the check can compare the sheet with what it was given. Each test damages a copy
 * of the members or the tallies and calls Check, which repacks the members as a stored zip in
 * check.xlsx and runs the check with the shared abandoned flag. Damage must raise a runtime_error
 * whose message begins with the damaged member's name.
 */
#include "store/export/WorkbookCheck.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/ZipTestFiles.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;
using Members = std::map<std::string, std::string>;

constexpr const char* kSheet = "xl/worksheets/sheet1.xml";
constexpr int kRows = 3;
constexpr int kColumns = 11;

// Column 1 holds 2026001 in every row, which the digit case cuts into. Every other cell holds
// row*11+column, so row 0 reads 0, 2..10, row 1 reads 11, 13..21 and row 2 reads 22, 24..32.
std::int64_t Value(int row, int column) {
    return column == 1 ? 2026001 : row * kColumns + column;
}

// Cuts the text between the first from and the end of the first to after it.
std::string Without(std::string text, const std::string& from, const std::string& to) {
    // If to is not found after from, end is npos, and the expectation reports the pair.
    const std::size_t start = text.find(from);
    const std::size_t end = text.find(to, start);
    EXPECT_NE(end, std::string::npos) << from << " .. " << to;
    // The erase runs through the whole of to: for example, with from at 10 and a four-character to
    // at 40, characters 10 to 43 go.
    return text.erase(start, end + to.size() - start);
}

class WorkbookCheckTest : public ::testing::Test {
  protected:
    // A workbook as the library writes it, and the tally of what it was given.
    void SetUp() override {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const fs::path written = folder_ / "written.xlsx";
        lxw_workbook* workbook = workbook_new_opt(written.c_str(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        for (int r = 0; r < kRows; ++r) {
            // AddRow comes before that row's integers, in the same row-then-column order as the
            // sheet is written.
            tally_.AddRow();
            for (int c = 0; c < kColumns; ++c) {
                worksheet_write_number(sheet, r, c, static_cast<double>(Value(r, c)), nullptr);
                tally_.AddInteger(Value(r, c));
            }
        }
        ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
        // The members are kept uncompressed, so a test can cut their text directly before Check
        // repacks them.
        members_ = testing::ZipArchive(written).members();
    }

    bool Check(const Members& members, const std::vector<SheetTally>& sheets,
               const std::string& crcFor = {}) {
        // crcFor names the one member whose stored CRC will not match its bytes.
        testing::WriteStoredZip(file_, members, crcFor);
        return CheckWrittenWorkbook(file_, sheets, abandoned_);
    }

    testing::TempFolder folder_;
    fs::path file_ = folder_ / "check.xlsx";
    Members members_;
    SheetTally tally_;
    std::atomic<bool> abandoned_ = false;
};

TEST_F(WorkbookCheckTest, AWholeWorkbookPasses) {
    EXPECT_TRUE(Check(members_, {tally_}));
}

TEST_F(WorkbookCheckTest, APieceLostAnywhereIsFound) {
    struct Case {
        const char* what;
        const char* member;
        std::function<std::string(const std::string&)> damage;
    };
    // "<v>5</v>" is in row 1 and "<v>27</v>" is in row 3. Cutting between them removes the tail of
    // the first row, the whole second row and the head of the third. Cell C2 is the one that holds
    // 13.
    const Case cases[] = {
        {"the sheet's end", kSheet,
         [](const std::string& s) { return s.substr(0, s.size() - 30); }},
        {"the sheet's rows after its head", kSheet,
         [](const std::string& s) { return Without(s, "<row r=\"1\"", "</sheetData>"); }},
        {"the middle of three rows", kSheet,
         [](const std::string& s) { return Without(s, "<v>5</v>", "<v>27</v>"); }},
        {"one whole row", kSheet,
         [](const std::string& s) { return Without(s, "<row r=\"2\"", "</row>"); }},
        {"the last whole row", kSheet,
         [](const std::string& s) { return Without(s, "<row r=\"3\"", "</row>"); }},
        {"one whole cell", kSheet,
         [](const std::string& s) { return Without(s, "<c r=\"C2\"", "</c>"); }},
        {"one digit of a number", kSheet,
         [](std::string s) { return s.erase(s.find("<v>2026001</v>") + 6, 1); }},
        {"all of the content types", "[Content_Types].xml", [](const std::string&) { return ""; }},
        {"the theme's end", "xl/theme/theme1.xml",
         [](const std::string& s) { return s.substr(0, s.size() / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Members damaged = members_;
        damaged[c.member] = c.damage(damaged[c.member]);
        // A damage that leaves the member unchanged would make its case prove nothing, so the case
        // stops there.
        ASSERT_NE(damaged[c.member], members_[c.member]);

        try {
            Check(damaged, {tally_});
            ADD_FAILURE() << "passed";
        } catch (const std::runtime_error& e) {
            // A message that names some other member fails this case, even though a runtime_error
            // was thrown.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.member)) << e.what();
        }
    }
}

TEST_F(WorkbookCheckTest, AMissingSheetOrAWrongChecksumFails) {
    // The first call gives a tally for a second sheet that the workbook lacks. The second call
    // stores the sheet with a CRC that does not match its bytes.
    EXPECT_THROW(Check(members_, {tally_, SheetTally{}}), std::runtime_error);
    EXPECT_THROW(Check(members_, {tally_}, kSheet), std::runtime_error);
}

TEST_F(WorkbookCheckTest, AnAbandonedCheckSaysSo) {
    // An abandoned check returns false instead of throwing.
    abandoned_ = true;
    EXPECT_FALSE(Check(members_, {tally_}));
}

}  // namespace
}  // namespace quorvex
