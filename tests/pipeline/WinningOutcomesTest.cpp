#include "pipeline/WinningOutcomes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "pipeline/TicketChances.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {
namespace {

// The default levels and two below them, so that the walk also counts draws whose best
// ticket matches only three numbers.
const PrizeTable& TableDownToThree() {
    static const PrizeTable table = *PrizeTable::Parse(
        "7:一等奖,6+1:二等奖,6:三等奖,5+1:四等奖,5:五等奖,4+1:六等奖,4:七等奖,3+1:八等奖,3:九等奖");
    return table;
}

std::int64_t Binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    std::int64_t c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// C(7,k)·C(28,7−k) draws of k basic matches, and of each draw's 28 special numbers the 7−k
// the ticket holds.
std::int64_t ClosedForm(int basic, bool special) {
    return Binomial(7, basic) * Binomial(28, 7 - basic) * (special ? 7 - basic : 21 + basic);
}

// Every outcome, one by one: the best (basic, special) of any ticket, as 2 × basic + special
// held, counted only where some ticket matches four numbers at least (the lowest level).
std::vector<std::vector<std::int64_t>> BruteForce(
    const std::vector<std::vector<CompactTicket>>& sets, const PrizeTable& table) {
    constexpr int kLowest = 4;
    std::vector<std::array<std::int64_t, 2 * kTicketSize + 2>> best(sets.size());
    std::vector<std::vector<std::uint64_t>> masks;
    for (const auto& set : sets) {
        masks.emplace_back();
        for (const CompactTicket& ticket : set) masks.back().push_back(NumberMask(ticket));
    }
    ForEachTicket([&](const CompactTicket&, std::uint64_t draw) {
        for (std::size_t s = 0; s < sets.size(); ++s) {
            int most = 0;
            for (std::uint64_t ticket : masks[s])
                most = std::max(most, __builtin_popcountll(ticket & draw));
            if (most < kLowest) continue;
            for (int special = 1; special <= kHighestNumber; ++special) {
                if (draw >> special & 1) continue;
                int outcome = 0;
                for (std::uint64_t ticket : masks[s])
                    outcome = std::max(outcome, 2 * __builtin_popcountll(ticket & draw) +
                                                    static_cast<int>(ticket >> special & 1));
                ++best[s][outcome];
            }
        }
        return true;
    });
    std::vector<std::vector<std::int64_t>> winning;
    for (const auto& tally : best) {
        winning.emplace_back();
        for (const PrizeLevel& level : table.Levels()) {
            std::int64_t outcomes = 0;
            for (int key = 2 * level.basic + (level.special ? 1 : 0); key < 2 * kTicketSize + 2;
                 ++key)
                outcomes += tally[key];
            winning.back().push_back(outcomes);
        }
    }
    return winning;
}

CompactTicket T(std::array<int, 7> numbers) {
    CompactTicket ticket{};
    for (int i = 0; i < 7; ++i) ticket[i] = static_cast<std::uint8_t>(numbers[i]);
    return ticket;
}

TEST(WinningOutcomesTest, OneTicketWinsEachLevelAsOftenAsTheClosedFormSays) {
    NoYield yield;
    const PrizeTable& table = TableDownToThree();
    for (const CompactTicket& ticket : {T({1, 2, 3, 4, 5, 6, 7}), T({3, 9, 14, 20, 27, 31, 35})}) {
        const auto winning = CountWinningOutcomes({ticket}, table, yield);
        ASSERT_TRUE(winning);
        for (std::size_t i = 0; i < table.Levels().size(); ++i) {
            const PrizeLevel& level = table.Levels()[i];
            std::int64_t expected = level.special ? 0 : ClosedForm(level.basic, false);
            expected += ClosedForm(level.basic, true);
            for (int m = level.basic + 1; m <= 7; ++m)
                expected += ClosedForm(m, false) + ClosedForm(m, true);
            EXPECT_EQ((*winning)[i], expected) << level.name;
        }
        // Its own seven numbers with any of the 28 specials; six of them and its seventh.
        EXPECT_EQ((*winning)[0], 28);
        EXPECT_EQ((*winning)[1], 28 + 7 * 28);
    }
    std::int64_t all = 0;
    for (int m = 0; m <= 7; ++m) all += ClosedForm(m, false) + ClosedForm(m, true);
    EXPECT_EQ(all, kAllOutcomes);
    for (int m = 0; m <= 7; ++m)
        for (const bool special : {false, true})
            EXPECT_EQ(OneTicketOutcomes(m, special), ClosedForm(m, special)) << m << special;
}

TEST(WinningOutcomesTest, SmallSetsAgreeWithEveryOutcomeCountedOneByOne) {
    const std::vector<std::vector<CompactTicket>> sets = {
        // two sharing six numbers
        {T({1, 2, 3, 4, 5, 6, 7}), T({1, 2, 3, 4, 5, 6, 8})},
        // three disjoint
        {T({1, 2, 3, 4, 5, 6, 7}), T({8, 9, 10, 11, 12, 13, 14}), T({15, 16, 17, 18, 19, 20, 21})},
        // four around one six, their sevenths all different
        {T({1, 2, 3, 4, 5, 6, 7}), T({1, 2, 3, 4, 5, 6, 8}), T({1, 2, 3, 4, 5, 6, 9}),
         T({1, 2, 3, 4, 5, 6, 10})},
        // five overlapping in twos and threes, and one far away
        {T({1, 2, 3, 4, 5, 6, 7}), T({5, 6, 7, 8, 9, 10, 11}), T({1, 3, 5, 7, 9, 11, 13}),
         T({29, 30, 31, 32, 33, 34, 35}), T({2, 4, 6, 8, 10, 12, 14})},
        // the same ticket twice
        {T({4, 8, 15, 16, 23, 30, 35}), T({4, 8, 15, 16, 23, 30, 35})},
    };
    const PrizeTable& table = PrizeTable::Default();
    const auto brute = BruteForce(sets, table);
    NoYield yield;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const auto winning = CountWinningOutcomes(sets[s], table, yield);
        ASSERT_TRUE(winning);
        EXPECT_EQ(*winning, brute[s]) << "set " << s;
    }
}

TEST(WinningOutcomesTest, EveryTicketOf35WinsTheFirstPrizeInEveryOutcome) {
    std::vector<CompactTicket> all;
    all.reserve(kAllTickets);
    ForEachTicket([&](const CompactTicket& ticket, std::uint64_t) {
        all.push_back(ticket);
        return true;
    });
    NoYield yield;
    const auto winning = CountWinningOutcomes(all, PrizeTable::Default(), yield);
    ASSERT_TRUE(winning);
    for (std::int64_t outcomes : *winning) EXPECT_EQ(outcomes, kAllOutcomes);
}

TEST(WinningOutcomesTest, AStopEndsTheCountWithoutAnAnswer) {
    struct StopAfter final : Yield {
        int left = 3;
        bool Pump() override { return --left < 0; }
    } yield;
    EXPECT_FALSE(CountWinningOutcomes({T({1, 2, 3, 4, 5, 6, 7})}, PrizeTable::Default(), yield));
}

}  // namespace
}  // namespace quorvex
