/*
 * Drives a PickPanel through TogglePick, PickAll, InvertPicks and ClearPicks, and checks the
 * resulting states, button faces, counts and ticket-count captions. FakeDialogs answers the
 * confirmation questions from its scripted `answers` and records what was asked in `shown`.
 * Low-chance flags are set either directly with SetLowChance or from the 分析表 analysis through
 * RefreshLowChanceFlags on a TestDatabase. Every question text names the issue after kLatestIssue,
 * and an issue of 0 yields issue 1.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "pipeline/CountCombinations.h"
#include "pipeline/LowChanceFlags.h"
#include "pipeline/PickPanel.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

namespace quorvex {
namespace {

using testing::FakeDialogs;
using testing::TestDatabase;

// The latest issue passed to each toggle; the expected warnings name the next issue, 2007004.
constexpr IssueNo kLatestIssue = 2007003;

// Sets the mode first, then toggles `count` consecutive numbers from `first`, so each unpicked
// number takes the mode as its state unless a question refuses it; a count of 0 clicks nothing.
void Click(PickPanel& pick, FakeDialogs& dialogs, PickState mode, int first, int count) {
    pick.mode = mode;
    for (int n = first; n < first + count; ++n) TogglePick(pick, n, dialogs, kLatestIssue);
}

// The cases fit a seven-number ticket: the count is C(picks, 7 − bankers), so 10 picks give
// C(10,7) = 120, 8 picks with 2 bankers give C(8,5) = 56 and 33 with 2 give C(33,5) = 237336; 6
// picks alone give 0, and seven or more bankers give 1.
TEST(PickPanelTest, PicksAndBankersGiveTheTicketCount) {
    struct Case {
        int picks;
        int bankers;
        std::int32_t tickets;
        const char* caption;
    };
    // Captions pad the count to seven digits before 注, so 120 reads 0000120 and 6724520 fills all
    // seven.
    const Case cases[] = {
        {0, 0, 0, "0000000注"},       {6, 0, 0, "0000000注"},  {5, 2, 1, "0000001注"},
        {10, 0, 120, "0000120注"},    {8, 2, 56, "0000056注"}, {35, 0, 6724520, "6724520注"},
        {33, 2, 237336, "0237336注"}, {0, 7, 1, "0000001注"},  {20, 7, 1, "0000001注"},
        {0, 8, 1, "0000001注"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picks << " picks, " << c.bankers << " bankers");
        PickPanel pick;
        FakeDialogs dialogs;
        // Bankers take 1..bankers and picks take the numbers after them, so the two sets never
        // overlap.
        Click(pick, dialogs, PickState::Banker, 1, c.bankers);
        Click(pick, dialogs, PickState::Picked, c.bankers + 1, c.picks);
        EXPECT_EQ(pick.PickedCount(), c.picks);
        EXPECT_EQ(pick.BankerCount(), c.bankers);
        EXPECT_EQ(pick.TicketCount(), c.tickets);
        EXPECT_EQ(TicketCountCaption(pick.TicketCount()), c.caption);
        // The panel's count must agree with CountCombinations called directly on the same numbers.
        EXPECT_EQ(CountCombinations(c.picks + c.bankers, kTicketSize, c.bankers), c.tickets);
    }
}

// Clicking a picked number in Banker mode unpicks it rather than turning it into a banker; only
// the next click applies the mode. Nothing is flagged, so no question is shown.
TEST(PickPanelTest, ClickingAPickedNumberUnpicksItWhateverTheMode) {
    PickPanel pick;
    FakeDialogs dialogs;
    EXPECT_TRUE(TogglePick(pick, 5, dialogs, kLatestIssue));
    EXPECT_EQ(pick.ButtonFace(5), NumberFace::Green);
    pick.mode = PickState::Banker;
    EXPECT_TRUE(TogglePick(pick, 5, dialogs, kLatestIssue));
    EXPECT_EQ(pick.State(5), PickState::Unpicked);
    EXPECT_EQ(pick.ButtonFace(5), NumberFace::Plain);
    EXPECT_TRUE(TogglePick(pick, 5, dialogs, kLatestIssue));
    EXPECT_EQ(pick.State(5), PickState::Banker);
    EXPECT_EQ(pick.ButtonFace(5), NumberFace::Red);
    EXPECT_EQ(pick.BankerNumbers(), std::vector<int>{5});
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(PickPanelTest, FlaggedNumberIsPickedOnlyWhenThePlayerConfirms) {
    PickPanel pick;
    pick.SetLowChance(9, true);
    EXPECT_EQ(pick.ButtonFace(9), NumberFace::Grey);

    FakeDialogs dialogs;
    // The first question is refused and the second accepted, so the first toggle returns false and
    // changes nothing.
    dialogs.answers = {false, true};
    EXPECT_FALSE(TogglePick(pick, 9, dialogs, kLatestIssue));
    EXPECT_EQ(pick.State(9), PickState::Unpicked);
    EXPECT_EQ(pick.ButtonFace(9), NumberFace::Grey);
    EXPECT_EQ(pick.TicketCount(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "根据概率统计,号码 9 在2007004期中开出的机率很低！确实想要选取这个号码吗？");

    // This second click picks 9 and shows Green, hiding the grey flag while the number is picked.
    EXPECT_TRUE(TogglePick(pick, 9, dialogs, kLatestIssue));
    EXPECT_EQ(pick.ButtonFace(9), NumberFace::Green);
    // Unpicking asks nothing and shows the flag again.
    EXPECT_TRUE(TogglePick(pick, 9, dialogs, kLatestIssue));
    EXPECT_EQ(pick.ButtonFace(9), NumberFace::Grey);
    EXPECT_EQ(dialogs.shown.size(), 2u);

    // With an issue of 0 the question names issue 1.
    FakeDialogs emptyHistory;
    TogglePick(pick, 9, emptyHistory, 0);
    EXPECT_EQ(emptyHistory.Texts().at(0),
              "根据概率统计,号码 9 在1期中开出的机率很低！确实想要选取这个号码吗？");
}

// Chances of 号码/100 make number 1 the least likely, so the refresh flags it. ClearPicks empties
// the counts and turns every face Plain, yet the flag survives.
TEST(PickPanelTest, ClearPicksShowsEveryNumberPlainUntilTheNextRefresh) {
    TestDatabase database;
    database.db().exec("update 分析表 set 开出机率=号码/100.0");
    PickPanel pick;
    RefreshLowChanceFlags(database.db(), pick);
    ASSERT_TRUE(pick.LowChance(1));

    FakeDialogs dialogs;
    Click(pick, dialogs, PickState::Picked, 20, 5);
    Click(pick, dialogs, PickState::Banker, 30, 2);
    ClearPicks(pick);
    EXPECT_EQ(pick.PickedCount(), 0);
    EXPECT_EQ(pick.BankerCount(), 0);
    EXPECT_EQ(TicketCountCaption(pick.TicketCount()), "0000000注");
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        EXPECT_EQ(pick.ButtonFace(n), NumberFace::Plain) << n;
    EXPECT_TRUE(pick.LowChance(1));

    // The flag still warns, and the refresh greys it again.
    EXPECT_FALSE(TogglePick(pick, 1, dialogs, kLatestIssue));
    EXPECT_EQ(pick.ButtonFace(1), NumberFace::Plain);
    RefreshLowChanceFlags(database.db(), pick);
    EXPECT_EQ(pick.ButtonFace(1), NumberFace::Grey);
}

// The expected flags are 12 and 30 for the lowest chances, 4 for the highest, 17 for leading the
// five-issue count with the shorter omission over 18, and 22 for leading the ten-issue count. The
// earlier flag on 5 is dropped by the refresh.
TEST(PickPanelTest, RefreshFlagsTheNumbersTheAnalysisRatesUnlikely) {
    TestDatabase database;
    SQLite::Database& db = database.db();
    // Distinct chances: the two lowest are 12 and 30, the highest 4.
    db.exec(
        "update 分析表 set 开出机率=0.10+号码/1000.0, 最近五期开出次数=1, 最近十期开出次数=2, "
        "遗漏期数=3");
    db.exec("update 分析表 set 开出机率=0.01 where 号码=12");
    db.exec("update 分析表 set 开出机率=0.02 where 号码=30");
    db.exec("update 分析表 set 开出机率=0.90 where 号码=4");
    // 17 and 18 lead the five issues; 17 has the shorter omission.
    db.exec("update 分析表 set 最近五期开出次数=3, 遗漏期数=0 where 号码=17");
    db.exec("update 分析表 set 最近五期开出次数=3, 遗漏期数=2 where 号码=18");
    db.exec("update 分析表 set 最近十期开出次数=6 where 号码=22");

    PickPanel pick;
    FakeDialogs dialogs;
    pick.SetLowChance(5, true);  // flagged by an earlier analysis
    // 4 is picked before the refresh, so no question is asked; afterwards it is flagged but shows
    // Green while picked, and Grey once unpicked.
    Click(pick, dialogs, PickState::Picked, 4, 1);
    RefreshLowChanceFlags(db, pick);

    std::vector<int> flagged;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (pick.LowChance(n)) flagged.push_back(n);
    }
    EXPECT_EQ(flagged, (std::vector<int>{4, 12, 17, 22, 30}));
    EXPECT_EQ(pick.ButtonFace(4), NumberFace::Green);
    EXPECT_EQ(pick.ButtonFace(5), NumberFace::Plain);
    EXPECT_EQ(pick.ButtonFace(12), NumberFace::Grey);
    EXPECT_EQ(pick.ButtonFace(18), NumberFace::Plain);

    TogglePick(pick, 4, dialogs, kLatestIssue);
    EXPECT_EQ(pick.ButtonFace(4), NumberFace::Grey);
}

// Every number from kLowestNumber to kHighestNumber that is not in `left`, in ascending order.
std::vector<int> EveryNumberExcept(std::initializer_list<int> left) {
    std::vector<int> numbers;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (std::find(left.begin(), left.end(), n) == left.end()) numbers.push_back(n);
    }
    return numbers;
}

// One combined question lists only the flagged numbers being added, 9, 21 and 30. 4 is not listed
// because it is already a banker, or is being removed by the invert. A yes adds those three as
// Green picks; a no leaves them unpicked and Grey. Pick all keeps 4 as a Red banker, while invert
// unpicks both 4 and 5, so 4 shows Grey again.
TEST(PickPanelTest, PickAllAndInvertAskOnceForTheFlaggedNumbersTheyAdd) {
    struct Case {
        const char* name;
        bool invert;
        bool answer;
        std::vector<int> picked;   // afterwards
        std::vector<int> bankers;  // afterwards
    };
    // Before each: 4, 9, 21 and 30 flagged; 4 a banker (confirmed), 5 picked.
    const Case cases[] = {
        {"pick all, yes", false, true, EveryNumberExcept({4}), {4}},
        {"pick all, no", false, false, EveryNumberExcept({4, 9, 21, 30}), {4}},
        {"invert, yes", true, true, EveryNumberExcept({4, 5}), {}},
        {"invert, no", true, false, EveryNumberExcept({4, 5, 9, 21, 30}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickPanel pick;
        for (int n : {4, 9, 21, 30}) pick.SetLowChance(n, true);
        FakeDialogs dialogs;
        // This single yes is used up by confirming flagged 4 as a banker; `answers` is then reset
        // to the case's answer.
        dialogs.answers = {true};
        pick.mode = PickState::Banker;
        TogglePick(pick, 4, dialogs, kLatestIssue);
        pick.mode = PickState::Picked;
        TogglePick(pick, 5, dialogs, kLatestIssue);
        dialogs.shown.clear();
        dialogs.answers = {c.answer};

        EXPECT_TRUE(c.invert ? InvertPicks(pick, dialogs, kLatestIssue)
                             : PickAll(pick, dialogs, kLatestIssue));
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{
                                       "根据概率统计,号码 9, 21, 30 在2007004期中开出的机率很低！"
                                       "确实想要选取这些号码吗？"});
        EXPECT_EQ(pick.PickedNumbers(), c.picked);
        EXPECT_EQ(pick.BankerNumbers(), c.bankers);
        for (int n : {9, 21, 30}) {
            EXPECT_EQ(pick.ButtonFace(n), c.answer ? NumberFace::Green : NumberFace::Grey) << n;
        }
        EXPECT_EQ(pick.ButtonFace(4), c.invert ? NumberFace::Grey : NumberFace::Red);
    }
}

// In Banker mode PickAll makes all 35 numbers bankers, giving one ticket, and asks the singular
// question for the lone flagged number 12.
TEST(PickPanelTest, PickAllWithOneFlaggedNumberAsksTheSingleQuestionAndNothingWhenFull) {
    PickPanel pick;
    pick.SetLowChance(12, true);
    FakeDialogs dialogs;
    dialogs.answers = {true};
    pick.mode = PickState::Banker;
    EXPECT_TRUE(PickAll(pick, dialogs, kLatestIssue));
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{
                  "根据概率统计,号码 12 在2007004期中开出的机率很低！确实想要选取这个号码吗？"});
    EXPECT_EQ(pick.BankerCount(), 35);
    EXPECT_EQ(pick.TicketCount(), 1);

    // Nothing left to add: no question, no change; inverting then unpicks everything.
    EXPECT_FALSE(PickAll(pick, dialogs, kLatestIssue));
    EXPECT_TRUE(InvertPicks(pick, dialogs, kLatestIssue));
    EXPECT_EQ(pick.BankerCount(), 0);
    EXPECT_EQ(pick.ButtonFace(12), NumberFace::Grey);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace quorvex
