/*
 * Parameterised tests of when saving a typed draw from the history page asks for confirmation
 * first. Each case stores some issues through the manual-update button. It then types one more
 * draw with different numbers and special number 20, and queues an answer for any dialog. Finally
 * it checks the question shown, the row count and what the issue box offers next.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HistoryPageDriver.h"

namespace quorvex {
namespace {

using testing::HistoryPageDriver;
using testing::TypedDraw;

// Every issue stored this way gets the same seven numbers and special 12, so a later save with
// special 20 can be told apart from it.
TypedDraw Typed(const char* issue) {
    return {issue, "03", "08", "15", "21", "26", "30", "35", "12"};
}

struct QuestionCase {
    const char* name;
    std::vector<const char*> stored;  // issues typed and saved first, each the offered one
    const char* typed;
    const char* question;  // nullptr: saved without asking
    bool answer;           // "是" or "否" to the question
    // Rows in the grid after the last save: 3 when a confirmed jump joins two stored issues, 2
    // when it is refused or only overwrites.
    int rowsAfter;
    const char* offeredAfter;  // nullptr: the row keeps the typed draw
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<const char*> kTwoStored = {"2019152", "2019153"};

class IssueQuestionTest : public testing::StartedHistoryPageTest,
                          public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(IssueQuestionTest, AnIssueOtherThanTheOfferedOrAStoredOneIsSavedOnlyOnceConfirmed) {
    const QuestionCase& c = GetParam();
    for (const char* issue : c.stored) {
        page_.TypeDraw(Typed(issue));
        page_.Press(HistoryPage::kManualUpdate);
    }
    // Each stored issue was the one offered, or the history was empty, so none of them asked
    // anything.
    ASSERT_TRUE(started_.dialogs.shown.empty());
    // The numbers differ from the stored ones, so an overwrite shows.
    const TypedDraw typed = {c.typed, "01", "05", "09", "14", "19", "27", "33", "20"};
    // Queued before pressing, so a question, if one comes, gets the case's answer; with no
    // question the answer goes unused.
    started_.dialogs.answers = {c.answer};

    page_.TypeDraw(typed);
    page_.Press(HistoryPage::kManualUpdate);

    if (c.question == nullptr) {
        EXPECT_TRUE(started_.dialogs.shown.empty());
    } else {
        ASSERT_EQ(started_.dialogs.shown.size(), 1u);
        EXPECT_EQ(started_.dialogs.shown[0].text, c.question);
        EXPECT_EQ(started_.dialogs.shown[0].icon, MessageIcon::Question);
    }
    EXPECT_EQ(page_.Rows(), c.rowsAfter);
    if (c.offeredAfter == nullptr) {
        for (int i = 0; i < DrawEntryRow::kBoxes; ++i)
            EXPECT_EQ(page_.box(i).text(), typed[i]) << "box " << i;
        return;
    }
    EXPECT_EQ(page_.box(0).text(), c.offeredAfter);
    bool shown = false;
    // The saved or overwritten row is found by its issue, and its special number 20 shows that the
    // new numbers replaced Typed's 12.
    for (int row = 0; row < page_.Rows(); ++row)
        if (page_.Text(row, "总期数") == c.typed) {
            shown = true;
            EXPECT_EQ(page_.Text(row, "特别号"), "20");
        }
    EXPECT_TRUE(shown) << c.typed;
}

// Test names come from each case's name field. In the two Yes cases the offered issue follows the
// newest row: 2019156 gives 2019157, while 2019150 leaves 2019153 newest and 2019154 offered.
INSTANTIATE_TEST_SUITE_P(
    Issues, IssueQuestionTest,
    ::testing::Values(
        QuestionCase{"FirstDrawOfAnEmptyHistory", {}, "2006042", nullptr, false, 1, "2006043"},
        QuestionCase{"TheOfferedIssue", kTwoStored, "2019154", nullptr, false, 3, "2019155"},
        QuestionCase{"OverwritingAStoredIssue", kTwoStored, "2019152", nullptr, false, 2,
                     "2019154"},
        QuestionCase{"AJumpAheadAnsweredNo", kTwoStored, "2019156",
                     "输入的期号 2019156 不是下一期 2019154,确定要保存吗？", false, 2, nullptr},
        QuestionCase{"AJumpAheadAnsweredYes", kTwoStored, "2019156",
                     "输入的期号 2019156 不是下一期 2019154,确定要保存吗？", true, 3, "2019157"},
        QuestionCase{"AnUnstoredIssueBelowTheLatestAnsweredNo", kTwoStored, "2019150",
                     "输入的期号 2019150 不是下一期 2019154,确定要保存吗？", false, 2, nullptr},
        QuestionCase{"AnUnstoredIssueBelowTheLatestAnsweredYes", kTwoStored, "2019150",
                     "输入的期号 2019150 不是下一期 2019154,确定要保存吗？", true, 3, "2019154"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvex
