/*
 * Checks when a typed issue needs a confirmation before it is saved, and the exact wording of the
 * confirmation and removal questions. Each UnexpectedIssue case stores its draws into a fresh
 * HistoryTestState, then checks that UnexpectedIssueOffer returns the issue it would offer as next
 * only when the typed issue is neither that one nor a stored one. An empty or damaged history
 * returns nothing. The question builders are compared as whole Chinese strings, with numbers
 * padded to two digits and the eighth number labelled 特别号.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HistoryTestState.h"
#include "history/HistoryQuestions.h"
#include "history/IssueConfirmation.h"

namespace quorvex {
namespace {

using testing::HistoryTestState;

struct OfferCase {
    const char* name;
    std::vector<IssueNo> stored;
    IssueNo typed;
    // Empty when no question is expected; otherwise the latest stored issue plus one, e.g. 2019153
    // + 1 = 2019154 for kWithAGap.
    std::optional<std::int64_t> asked;  // the offered issue named in the question
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class UnexpectedIssue : public ::testing::TestWithParam<OfferCase> {};

TEST_P(UnexpectedIssue, AsksForEveryIssueButTheOfferedOneOrAStoredOne) {
    const OfferCase& c = GetParam();
    HistoryTestState state;
    for (IssueNo issue : c.stored) state.database.AddDraw(issue, {1, 2, 3, 4, 5, 6, 7}, 8);
    EXPECT_EQ(UnexpectedIssueOffer(state.db(), c.typed), c.asked);
}

// 2019152 is missing, so typing it is neither stored nor offered and must be asked about; the
// offer still follows the latest, 2019153, not the gap.
const std::vector<IssueNo> kWithAGap = {2019150, 2019151, 2019153};

INSTANTIATE_TEST_SUITE_P(
    Issues, UnexpectedIssue,
    ::testing::Values(OfferCase{"FirstDrawOfAnEmptyHistory", {}, 2006042, std::nullopt},
                      OfferCase{"TheOfferedIssue", kWithAGap, 2019154, std::nullopt},
                      OfferCase{"OverwritingTheLatest", kWithAGap, 2019153, std::nullopt},
                      OfferCase{"OverwritingAnOlderOne", kWithAGap, 2019150, std::nullopt},
                      OfferCase{"ADigitTooMany", kWithAGap, 20191544, 2019154},
                      OfferCase{"AJumpAhead", kWithAGap, 2019156, 2019154},
                      OfferCase{"AGapBelowTheLatest", kWithAGap, 2019152, 2019154},
                      OfferCase{"BelowTheOldest", kWithAGap, 2019149, 2019154}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged history offers no issue, so there is none for a typed one to differ from.
TEST(UnexpectedIssueOfADamagedHistory, AsksNothing) {
    // Each value lies outside 1..2147483646: one past the largest, beyond 32 bits, zero and
    // negative; a fresh state per value keeps them apart.
    for (const std::int64_t damaged : {2'147'483'647LL, 3'000'000'000LL, 0LL, -5LL}) {
        SCOPED_TRACE(damaged);
        HistoryTestState state;
        for (IssueNo issue : kWithAGap) state.database.AddDraw(issue, {1, 2, 3, 4, 5, 6, 7}, 8);
        state.StoreDamagedDraw(damaged);
        EXPECT_EQ(UnexpectedIssueOffer(state.db(), 2019156), std::nullopt);
    }
}

TEST(HistoryQuestionsTest, NameTheIssuesAndTheNumbersInTwoDigits) {
    EXPECT_EQ(UnexpectedIssueQuestion(20191544, 2019154),
              "输入的期号 20191544 不是下一期 2019154,确定要保存吗？");
    EXPECT_EQ(RemoveDrawQuestion(2019154, {3, 8, 15, 21, 26, 30, 35, 1}),
              "确定要删除第 2019154 期的开奖数据(03 08 15 21 26 30 35 特别号 01)吗？");
    // An issue beyond 32 bits still prints in full, digit for digit.
    EXPECT_EQ(RemoveDrawQuestion(3'000'000'000, {1, 2, 3, 4, 5, 6, 7, 8}),
              "确定要删除第 3000000000 期的开奖数据(01 02 03 04 05 06 07 特别号 08)吗？");
}

}  // namespace
}  // namespace quorvex
