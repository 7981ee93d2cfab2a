/*
 * Tests ValidateDrawEntry on the nine entry boxes (issue, seven numbers, special number) and
 * ReadDrawEntry, which turns boxes into a Draw. Each parameterised case names its boxes and the
 * DrawEntryCheck expected. PrintTo prints only that name, so a failure points at the case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "history/DrawEntry.h"

namespace quorvex {
namespace {

struct EntryCase {
    const char* name;
    DrawEntryTexts boxes;
    DrawEntryCheck check;
};

// GoogleTest uses this PrintTo for the parameter, so messages show the case name instead of its
// bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawEntryValidation : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DrawEntryValidation, AcceptsOnlyACompleteDrawOfDistinctNumbers) {
    EXPECT_EQ(ValidateDrawEntry(GetParam().boxes), GetParam().check);
}

constexpr DrawEntryCheck valid = DrawEntryCheck::Valid;
constexpr DrawEntryCheck invalid = DrawEntryCheck::Invalid;

// A box keeps its leading number and ignores text after it ("12abc" reads as 12), but text before
// the number fails. Before rounding, the value must lie in 1..35, so 0.9 and 35.2 fail even though
// they round into range. After rounding half to even (2.5→2, 3.5→4), all eight values must differ.
// The issue must be at least 1; IssueTooLarge appears only when the numbers are valid, otherwise
// the case is plain Invalid.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DrawEntryValidation,
    ::testing::Values(
        EntryCase{"Complete", {"2006043", "03", "11", "17", "22", "28", "31", "35", "09"}, valid},
        EntryCase{"SpecialRepeatsABasicNumber",
                  {"2006043", "01", "02", "03", "04", "05", "06", "07", "07"},
                  invalid},
        EntryCase{"BasicNumberTwice",
                  {"2006043", "05", "05", "17", "22", "28", "31", "35", "09"},
                  invalid},
        EntryCase{
            "NumberAbove35", {"2006043", "36", "11", "17", "22", "28", "31", "35", "09"}, invalid},
        EntryCase{
            "SpecialAbove35", {"2006043", "03", "11", "17", "22", "28", "31", "35", "36"}, invalid},
        EntryCase{
            "NumberZero", {"2006043", "03", "0", "17", "22", "28", "31", "35", "09"}, invalid},
        EntryCase{"EmptyBox", {"2006043", "03", "11", "", "22", "28", "31", "35", "09"}, invalid},
        EntryCase{"Descending", {"2006043", "35", "31", "28", "22", "17", "11", "03", "09"}, valid},
        EntryCase{"PastedTextAfterANumber",
                  {"2006043", "12abc", "11", "17", "22", "28", "31", "35", "09"},
                  valid},
        EntryCase{"PastedTextBeforeANumber",
                  {"2006043", "abc12", "11", "17", "22", "28", "31", "35", "09"},
                  invalid},
        // 2.5 and 2 both count as 2.
        EntryCase{"HalfRoundsToEvenDuplicate",
                  {"2006043", "2.5", "2", "17", "22", "28", "31", "35", "09"},
                  invalid},
        EntryCase{"HalfRoundsToEvenDistinct",
                  {"2006043", "3.5", "3", "17", "22", "28", "31", "35", "09"},
                  valid},
        EntryCase{
            "JustBelow1", {"2006043", "0.9", "11", "17", "22", "28", "31", "35", "09"}, invalid},
        EntryCase{
            "JustAbove35", {"2006043", "35.2", "11", "17", "22", "28", "31", "34", "09"}, invalid},
        EntryCase{"IssueZero", {"0", "03", "11", "17", "22", "28", "31", "35", "09"}, invalid},
        EntryCase{"IssueEmpty", {"", "03", "11", "17", "22", "28", "31", "35", "09"}, invalid},
        EntryCase{"IssueOne", {"1", "03", "11", "17", "22", "28", "31", "35", "09"}, valid},
        EntryCase{"HighestStorableIssue",
                  {"2147483646", "03", "11", "17", "22", "28", "31", "35", "09"},
                  valid},
        // Its next issue would not fit the issue column.
        EntryCase{"LargestIssueNo",
                  {"2147483647", "03", "11", "17", "22", "28", "31", "35", "09"},
                  DrawEntryCheck::IssueTooLarge},
        EntryCase{"IssueBeyond32Bits",
                  {"99999999999", "03", "11", "17", "22", "28", "31", "35", "09"},
                  DrawEntryCheck::IssueTooLarge},
        EntryCase{"WrongNumbersAndTooLargeAnIssue",
                  {"2147483647", "03", "03", "17", "22", "28", "31", "35", "09"},
                  invalid}),
    [](const auto& info) { return std::string(info.param.name); });

// The values stay in box order, not sorted: 3.5→4, 2.5→2, "07abc"→7, with the special number last
// of the eight.
TEST(ReadDrawEntryTest, GivesTheRoundedValuesInBoxOrder) {
    const Draw draw =
        ReadDrawEntry({"2006043", "35", "3.5", "2.5", "07abc", "28", "31", "17", "09"});
    EXPECT_EQ(draw.issue, 2006043);
    EXPECT_EQ(draw.numbers, (DrawNumbers{35, 4, 2, 7, 28, 31, 17, 9}));
}

}  // namespace
}  // namespace quorvex
