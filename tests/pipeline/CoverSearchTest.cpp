/*
 * Tests SearchSmallerCover. It starts from the tickets a greedy wheel keeps and looks among the
 * filtered tickets for a smaller set that still leaves no holes for guarantee N. It reports each
 * smaller size through an optional callback and stops on its time budget or when the yield says
 * so. Every result is checked with HolesByPairs and Within.
 */
#include "pipeline/wheel/CoverSearch.h"

#include <gtest/gtest.h>

#include <random>

#include "WheelTickets.h"
#include "pipeline/wheel/WheelCover.h"
#include "support/StopAtPump.h"

namespace quorvex::testing {
namespace {

// Ten minutes, so in all but the last test the yield's stop, not the clock, ends the search.
constexpr std::chrono::milliseconds kLongBudget{600'000};

// GreedyWheel gives one mark per filtered ticket; marked tickets are kept in filtered order.
std::vector<CompactTicket> GreedyCover(const std::vector<CompactTicket>& filtered, int N) {
    NoYield yield;
    const std::vector<std::int16_t> marks = GreedyWheel(filtered, N, yield);
    std::vector<CompactTicket> kept;
    for (std::size_t t = 0; t < filtered.size(); ++t)
        if (marks[t] > 0) kept.push_back(filtered[t]);
    return kept;
}

// Found by an exhaustive search over every set of up to three of these tickets: the greedy
// 保六型 keeps four, and two cover them all (none alone does).
const std::vector<CompactTicket> kTwelve = {
    {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 6, 7, 8}, {1, 2, 3, 4, 6, 7, 9}, {1, 2, 3, 4, 6, 8, 9},
    {1, 2, 3, 4, 7, 8, 9}, {1, 2, 4, 5, 6, 7, 8}, {1, 2, 4, 5, 6, 7, 9}, {1, 2, 4, 5, 7, 8, 9},
    {1, 3, 4, 5, 6, 7, 9}, {1, 3, 4, 5, 7, 8, 9}, {1, 3, 4, 6, 7, 8, 9}, {3, 4, 5, 6, 7, 8, 9}};

TEST(CoverSearchTest, FindsTheSmallestCoverWhereTheGreedyWheelKeepsTwiceAsMany) {
    const std::vector<CompactTicket> greedy = GreedyCover(kTwelve, 6);
    ASSERT_EQ(greedy.size(), 4u);
    StopAtPump yield;
    yield.stopAt = 5000;
    std::vector<std::size_t> found;
    const CoverSearchResult result = SearchSmallerCover(
        kTwelve, greedy, 6, kLongBudget, yield, [&](std::size_t size) { found.push_back(size); });
    EXPECT_EQ(result.cover.size(), 2u);
    EXPECT_TRUE(HolesByPairs(result.cover, kTwelve, 6).empty());
    EXPECT_TRUE(Within(result.cover, kTwelve));
    // The callback fires on each improvement, so the sizes arrive falling: 3, then 2.
    EXPECT_EQ(found, (std::vector<std::size_t>{3, 2}));
}

// Random filtered sets of small picks: whatever the search finds keeps the guarantee, uses
// filtered tickets only and is never larger than the greedy wheel it started from.
TEST(CoverSearchTest, KeepsTheGuaranteeOnRandomSets) {
    // A fixed seed makes every run see the same rounds. Each round uses numbers 1..9 to 1..12 and
    // N from 4 to 6, and keeps each ticket with a chance of 4 in 10.
    std::mt19937 random(1805);
    for (int round = 0; round < 12; ++round) {
        const int numbers = 9 + static_cast<int>(random() % 4);
        const int N = 4 + static_cast<int>(random() % 3);
        std::vector<CompactTicket> filtered;
        for (const CompactTicket& t : TicketsOf(Range(1, numbers)))
            if (random() % 10 < 4) filtered.push_back(t);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", 1.." << numbers << ", N " << N
                                          << ", " << filtered.size() << " tickets");
        const std::vector<CompactTicket> greedy = GreedyCover(filtered, N);
        // The search relies on its starting wheel already leaving no holes.
        ASSERT_TRUE(HolesByPairs(greedy, filtered, N).empty());
        StopAtPump yield;
        yield.stopAt = 3000;
        const CoverSearchResult result =
            SearchSmallerCover(filtered, greedy, N, kLongBudget, yield);
        EXPECT_LE(result.cover.size(), greedy.size());
        EXPECT_TRUE(HolesByPairs(result.cover, filtered, N).empty());
        EXPECT_TRUE(Within(result.cover, filtered));
    }
}

// A stop at the first pump returns stopped, with the given wheel unchanged.
TEST(CoverSearchTest, AStopAtOnceKeepsTheWheelItWasGiven) {
    const std::vector<CompactTicket> greedy = GreedyCover(kTwelve, 6);
    StopAtPump yield;
    yield.stopAt = 1;
    const CoverSearchResult result = SearchSmallerCover(kTwelve, greedy, 6, kLongBudget, yield);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.cover, greedy);
}

// With a yield that never stops, only the 50 ms budget ends the search. It ends unstopped, with a
// cover that still has no holes.
TEST(CoverSearchTest, EndsWhenItsTimeIsSpent) {
    const std::vector<CompactTicket> filtered = TicketsOf(Range(1, 11));
    NoYield yield;
    const CoverSearchResult result = SearchSmallerCover(filtered, GreedyCover(filtered, 5), 5,
                                                        std::chrono::milliseconds(50), yield);
    EXPECT_FALSE(result.stopped);
    EXPECT_TRUE(HolesByPairs(result.cover, filtered, 5).empty());
}

}  // namespace
}  // namespace quorvex::testing
