#include <gtest/gtest.h>

#include <ostream>

#include "history/DrawEntry.h"

namespace quorvex {
namespace {

struct EntryCase {
    const char* name;
    DrawEntryTexts boxes;
    bool valid;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawEntryValidation : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DrawEntryValidation, AcceptsOnlyACompleteDrawOfDistinctNumbers) {
    EXPECT_EQ(ValidateDrawEntry(GetParam().boxes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DrawEntryValidation,
    ::testing::Values(
        EntryCase{"Complete", {"2006043", "03", "11", "17", "22", "28", "31", "35", "09"}, true},
        EntryCase{"SpecialRepeatsABasicNumber",
                  {"2006043", "01", "02", "03", "04", "05", "06", "07", "07"},
                  false},
        EntryCase{
            "BasicNumberTwice", {"2006043", "05", "05", "17", "22", "28", "31", "35", "09"}, false},
        EntryCase{
            "NumberAbove35", {"2006043", "36", "11", "17", "22", "28", "31", "35", "09"}, false},
        EntryCase{
            "SpecialAbove35", {"2006043", "03", "11", "17", "22", "28", "31", "35", "36"}, false},
        EntryCase{"NumberZero", {"2006043", "03", "0", "17", "22", "28", "31", "35", "09"}, false},
        EntryCase{"EmptyBox", {"2006043", "03", "11", "", "22", "28", "31", "35", "09"}, false},
        EntryCase{"Descending", {"2006043", "35", "31", "28", "22", "17", "11", "03", "09"}, true},
        EntryCase{"PastedTextAfterANumber",
                  {"2006043", "12abc", "11", "17", "22", "28", "31", "35", "09"},
                  true},
        EntryCase{"PastedTextBeforeANumber",
                  {"2006043", "abc12", "11", "17", "22", "28", "31", "35", "09"},
                  false},
        // 2.5 and 2 both count as 2.
        EntryCase{"HalfRoundsToEvenDuplicate",
                  {"2006043", "2.5", "2", "17", "22", "28", "31", "35", "09"},
                  false},
        EntryCase{"HalfRoundsToEvenDistinct",
                  {"2006043", "3.5", "3", "17", "22", "28", "31", "35", "09"},
                  true},
        EntryCase{
            "JustBelow1", {"2006043", "0.9", "11", "17", "22", "28", "31", "35", "09"}, false},
        EntryCase{
            "JustAbove35", {"2006043", "35.2", "11", "17", "22", "28", "31", "34", "09"}, false},
        EntryCase{"IssueZero", {"0", "03", "11", "17", "22", "28", "31", "35", "09"}, false},
        EntryCase{"IssueEmpty", {"", "03", "11", "17", "22", "28", "31", "35", "09"}, false},
        EntryCase{"IssueOne", {"1", "03", "11", "17", "22", "28", "31", "35", "09"}, true},
        EntryCase{"IssueBeyond32Bits",
                  {"99999999999", "03", "11", "17", "22", "28", "31", "35", "09"},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadDrawEntryTest, GivesTheRoundedValuesInBoxOrder) {
    const EnteredDraw draw =
        ReadDrawEntry({"2006043", "35", "3.5", "2.5", "07abc", "28", "31", "17", "09"});
    EXPECT_EQ(draw.issue, 2006043);
    EXPECT_EQ(draw.numbers, (DrawNumbers{35, 4, 2, 7, 28, 31, 17, 9}));
}

}  // namespace
}  // namespace quorvex
