#include "pipeline/wheel/WheelCoverage.h"

#include <memory>

#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

namespace {

// Draws between two looks at the stop. A look costs next to nothing, and the yield reads its
// clock only every so many looks, a stride fitted to the loop before: a pump every few
// microseconds keeps even a stride left by a quicker loop within a fraction of a second.
constexpr std::uint32_t kDrawsPerPump = 256;

// Walks every draw in ascending order, number by number, keeping for the numbers chosen so
// far the ranks of all their subsets by size and the largest k of a marked k-subset among
// them. A number added only brings the subsets that hold it (their ranks one addition away
// from those of the subsets before it), and only the sizes above the best found so far need
// looking at: most draws are decided by their first numbers.
class DrawWalk {
  public:
    DrawWalk(const std::array<std::unique_ptr<RankBits>, kTicketSize + 1>& marked,
             const PickMasks& pick, Yield& yield, BestMatches& matches)
        : marked_(marked), pick_(pick), yield_(yield), matches_(matches) {}

    // False after a stop.
    bool Walk() { return Descend(0, kLowestNumber); }

  private:
    struct Level : ChosenSubsets {
        int best = 0;  // the largest k >= 3 of a marked k-subset so far, 0 for none
    };

    bool Descend(int depth, int lowest) {
        const Level& level = levels_[depth];
        for (int x = lowest; x <= kHighestNumber - (kTicketSize - 1 - depth); ++x) {
            const int size = depth + 1;
            int best = level.best;
            // The subsets holding x, largest first, until one is marked.
            for (int k = size; k > std::max(best, kLowestReportedMatch - 1); --k) {
                const std::uint32_t term = Choose(x - 1, k);
                const auto& below = level.ranks[k - 1];
                for (int i = 0; i < level.count[k - 1]; ++i)
                    if (marked_[k]->Test(below[i] + term)) {
                        best = k;
                        break;
                    }
                if (best == k) break;
            }
            const std::uint64_t mask = level.mask | std::uint64_t{1} << x;
            if (size == kTicketSize) {
                Count(best, mask);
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

    void Count(int best, std::uint64_t mask) {
        const bool inPick = pick_.Holds(mask);
        ++matches_.allDraws.draws;
        if (inPick) ++matches_.pickDraws.draws;
        for (int k = kLowestReportedMatch; k <= best; ++k) {
            ++matches_.allDraws.atLeast[k];
            if (inPick) ++matches_.pickDraws.atLeast[k];
        }
    }

    const std::array<std::unique_ptr<RankBits>, kTicketSize + 1>& marked_;
    const PickMasks& pick_;
    Yield& yield_;
    BestMatches& matches_;
    std::array<Level, kTicketSize> levels_{};
    std::uint32_t visited_ = 0;
};

}  // namespace

std::optional<BestMatches> CountBestMatches(const std::vector<CompactTicket>& tickets,
                                            const PickMasks& pick, Yield& yield) {
    std::array<std::unique_ptr<RankBits>, kTicketSize + 1> marked;
    for (int k = kLowestReportedMatch; k <= kTicketSize; ++k) {
        marked[k] = std::make_unique<RankBits>(Choose(kHighestNumber, k));
        const auto& positions = SubsetPositions(k);
        std::array<std::uint8_t, kTicketSize> subset{};
        for (const CompactTicket& ticket : tickets)
            for (const auto& place : positions) {
                for (int i = 0; i < k; ++i) subset[i] = ticket[place[i]];
                marked[k]->Set(SubsetRank(subset.data(), k));
            }
        if (yield.Pump()) return std::nullopt;
    }
    BestMatches matches;
    DrawWalk walk(marked, pick, yield, matches);
    if (!walk.Walk()) return std::nullopt;
    return matches;
}

WheelHoles FindHoles(const std::vector<CompactTicket>& kept,
                     const std::vector<CompactTicket>& filtered, int N, std::size_t listed) {
    CoveredSubsets covered(N);
    for (const CompactTicket& ticket : kept) covered.Mark(ticket);
    WheelHoles holes;
    for (const CompactTicket& ticket : filtered) {
        if (covered.Covers(ticket)) continue;
        ++holes.count;
        if (holes.first.size() < listed) holes.first.push_back(ticket);
    }
    return holes;
}

}  // namespace quorvex
