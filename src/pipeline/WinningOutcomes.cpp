#include "pipeline/WinningOutcomes.h"

#include <algorithm>
#include <array>
#include <memory>

#include "pipeline/TicketChances.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

namespace {

// Draws between two looks at the stop, as in the coverage report's walk.
constexpr std::uint32_t kDrawsPerPump = 256;
constexpr std::size_t kTicketsPerPump = 4096;
constexpr int kSpecials = kHighestNumber - kTicketSize;

// Outcomes by the best any ticket does in them: [m][1] those where a ticket matching m basic
// numbers (the most any does) holds the special number, [m][0] the others with m.
using BestTally = MatchTally;

// The k-number subsets of the tickets for k from the lowest the table pays up to 7, as bits
// (small enough for the walk's many looks to stay in the cache) and, below 7, each with the
// numbers of all tickets that hold it; seven numbers hold none outside the draw.
class MarkedSubsets {
  public:
    explicit MarkedSubsets(int lowest) : lowest_(lowest) {
        for (int k = lowest; k <= kTicketSize; ++k) {
            bits_[k] = std::make_unique<RankBits>(Choose(kHighestNumber, k));
            if (k < kTicketSize) numbers_[k].assign(Choose(kHighestNumber, k), 0);
        }
    }

    // False when the ticket was marked before.
    bool MarkTicket(const CompactTicket& ticket) {
        const std::uint32_t rank = SubsetRank(ticket.data(), kTicketSize);
        if (bits_[kTicketSize]->Test(rank)) return false;
        bits_[kTicketSize]->Set(rank);
        return true;
    }

    void MarkSubsets(const CompactTicket& ticket) {
        const std::uint64_t mask = NumberMask(ticket);
        std::array<std::uint8_t, kTicketSize> subset{};
        for (int k = lowest_; k < kTicketSize; ++k)
            for (const auto& place : SubsetPositions(k)) {
                for (int i = 0; i < k; ++i) subset[i] = ticket[place[i]];
                const std::uint32_t rank = SubsetRank(subset.data(), k);
                bits_[k]->Set(rank);
                numbers_[k][rank] |= mask;
            }
    }

    bool Marked(int k, std::uint32_t rank) const { return bits_[k]->Test(rank); }
    // The numbers of the tickets holding the subset; k below 7.
    std::uint64_t Numbers(int k, std::uint32_t rank) const { return numbers_[k][rank]; }

  private:
    int lowest_;
    std::array<std::unique_ptr<RankBits>, kTicketSize + 1> bits_;
    std::array<std::vector<std::uint64_t>, kTicketSize> numbers_;
};

// Walks every draw in ascending order, number by number, keeping the ranks of all subsets of
// the numbers chosen so far by size, and the largest k of a marked k-subset among them. A
// number added brings only the subsets that hold it, and only sizes above the best so far,
// smallest first: every subset of a marked one is marked, so a size with none holding the
// number ends the look.
class OutcomeWalk {
  public:
    OutcomeWalk(const MarkedSubsets& marked, int lowest, bool anyTicket, Yield& yield,
                BestTally& tally)
        : marked_(marked), lowest_(lowest), yield_(yield), tally_(tally) {
        // Every draw matches a ticket in none or more numbers.
        levels_[0].best = lowest == 0 && anyTicket ? 0 : -1;
    }

    // False after a stop.
    bool Walk() { return Descend(0, kLowestNumber); }

  private:
    struct Level : ChosenSubsets {
        int best = -1;  // the largest k >= lowest of a marked k-subset so far, -1 for none
    };

    bool Descend(int depth, int lowest) {
        const Level& level = levels_[depth];
        for (int x = lowest; x <= kHighestNumber - (kTicketSize - 1 - depth); ++x) {
            const int size = depth + 1;
            int best = level.best;
            for (int k = std::max({best + 1, lowest_, 1}); k <= size; ++k) {
                const std::uint32_t term = Choose(x - 1, k);
                const auto& below = level.ranks[k - 1];
                for (int i = 0; i < level.count[k - 1]; ++i)
                    if (marked_.Marked(k, below[i] + term)) {
                        best = k;
                        break;
                    }
                if (best != k) break;
            }
            const std::uint64_t mask = level.mask | std::uint64_t{1} << x;
            if (size == kTicketSize) {
                Count(level, x, best, mask);
                if (++visited_ % kDrawsPerPump == 0 && yield_.Pump()) return false;
                continue;
            }
            Level& next = levels_[size];
            next.best = best;
            next.Extend(level, x, size);
            if (!Descend(size, x + 1)) return false;
        }
        return true;
    }

    // The draw is the six numbers of `level` and x; m its best match.
    void Count(const Level& level, int x, int m, std::uint64_t draw) {
        if (m < 0) return;
        std::uint64_t holders = 0;
        if (m < kTicketSize) {
            for (int i = 0; i < level.count[m]; ++i)
                holders |= marked_.Numbers(m, level.ranks[m][i]);
            if (m > 0) {
                const std::uint32_t term = Choose(x - 1, m);
                for (int i = 0; i < level.count[m - 1]; ++i)
                    holders |= marked_.Numbers(m, level.ranks[m - 1][i] + term);
            }
        }
        const int lifting = __builtin_popcountll(holders & ~draw);
        tally_[m][1] += lifting;
        tally_[m][0] += kSpecials - lifting;
    }

    const MarkedSubsets& marked_;
    int lowest_;
    Yield& yield_;
    BestTally& tally_;
    std::array<Level, kTicketSize> levels_{};
    std::uint32_t visited_ = 0;
};

// A ticket whose best class is (m, h) wins a level of (b, s) or better when it matched more
// basic numbers, or as many and the special number where the level asks for it.
std::vector<std::int64_t> Cumulate(const PrizeTable& table, const BestTally& tally) {
    std::vector<std::int64_t> winning;
    for (const PrizeLevel& level : table.Levels()) {
        std::int64_t outcomes = tally[level.basic][1];
        if (!level.special) outcomes += tally[level.basic][0];
        for (int m = level.basic + 1; m <= kTicketSize; ++m) outcomes += tally[m][0] + tally[m][1];
        winning.push_back(outcomes);
    }
    return winning;
}

}  // namespace

std::optional<std::vector<std::int64_t>> CountWinningOutcomes(
    const std::vector<CompactTicket>& tickets, const PrizeTable& table, Yield& yield) {
    int lowest = kTicketSize;
    for (const PrizeLevel& level : table.Levels()) lowest = std::min(lowest, level.basic);
    BestTally tally{};
    auto marked = std::make_unique<MarkedSubsets>(lowest);
    std::uint32_t distinct = 0;
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        if (marked->MarkTicket(tickets[i])) ++distinct;
        if (i % kTicketsPerPump == 0 && yield.Pump()) return std::nullopt;
    }
    if (distinct == kAllTickets) {
        tally[kTicketSize][0] = kAllOutcomes;
        return Cumulate(table, tally);
    }
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        marked->MarkSubsets(tickets[i]);
        if (i % kTicketsPerPump == 0 && yield.Pump()) return std::nullopt;
    }
    OutcomeWalk walk(*marked, lowest, distinct > 0, yield, tally);
    if (!walk.Walk()) return std::nullopt;
    return Cumulate(table, tally);
}

}  // namespace quorvex
