#include "pipeline/wheel/CoverSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

namespace {

using Clock = std::chrono::steady_clock;

// Annealing: a change that leaves d more tickets uncovered is taken with probability
// exp(-d / T), so one that leaves no more is always taken (the search wanders over equally
// good sets) and a worse one rarely: on the full pick warmer searches found less within a
// minute. T falls by kCooling per exchange down to kColdest and starts at kWarmest again with
// each smaller set, which begins with new uncovered tickets.
constexpr double kWarmest = 0.3;
constexpr double kColdest = 0.01;
constexpr double kCooling = 0.9995;
// Tickets looked at for the one to take out next.
constexpr std::size_t kRemovalSample = 64;
// Tickets one exchange away from an uncovered ticket that are enough to choose from.
constexpr std::size_t kEnoughCandidates = 16;
// Exchanges between two looks at the clock.
constexpr int kMovesPerClockLook = 16;

// Numbers are renumbered 1..u over the numbers the filtered tickets use, so a search over a
// small pick works on C(u, 7) tickets, not all of 35's.
class Search {
  public:
    Search(const std::vector<CompactTicket>& filtered, const std::vector<CompactTicket>& kept,
           int N, std::uint64_t seed)
        : N_(N), random_(seed), inFiltered_(1), inSet_(1), listed_(1) {
        std::uint64_t used = 0;
        for (const CompactTicket& ticket : filtered) used |= NumberMask(ticket);
        for (int number = kLowestNumber; number <= kHighestNumber; ++number)
            if (used >> number & 1) {
                localOf_[number] = static_cast<std::uint8_t>(++u_);
                numberOf_[u_] = static_cast<std::uint8_t>(number);
            }
        const std::uint32_t tickets = Choose(u_, kTicketSize);
        inFiltered_ = RankBits(tickets);
        inSet_ = RankBits(tickets);
        listed_ = RankBits(tickets);
        heldSubsets_.assign(tickets, 0);
        holders_.assign(Choose(u_, N_), 0);
        positions_ = &SubsetPositions(N_);

        // Every filtered ticket starts uncovered; each kept ticket then covers the tickets
        // around the subsets it is the first to hold.
        for (const CompactTicket& ticket : filtered) {
            const std::uint32_t rank = Rank(Local(ticket));
            if (inFiltered_.Test(rank)) continue;
            inFiltered_.Set(rank);
            ++holes_;
        }
        for (const CompactTicket& ticket : kept) {
            const CompactTicket local = Local(ticket);
            blocks_.push_back({local, Mask(local)});
            inSet_.Set(Rank(local));
            Shift(local, 0, 1);
        }
    }

    std::int64_t Holes() const { return holes_; }
    std::size_t Size() const { return blocks_.size(); }

    // The set as it stands, kept aside as the best so far.
    void KeepAsBest() { best_ = blocks_; }

    // The best set kept aside, in ascending order.
    std::vector<CompactTicket> BestTickets() const {
        std::vector<CompactTicket> tickets;
        tickets.reserve(best_.size());
        for (const Block& block : best_) {
            CompactTicket ticket{};
            for (int i = 0; i < kTicketSize; ++i) ticket[i] = numberOf_[block.ticket[i]];
            tickets.push_back(ticket);
        }
        std::sort(tickets.begin(), tickets.end());
        return tickets;
    }

    // Takes out the ticket whose subsets the fewest others hold, so it leaves the fewest
    // tickets uncovered; of a large set, the best of a sample.
    void RemoveOne() {
        std::size_t chosen = 0;
        int fewest = -1;
        int ties = 0;
        const bool sample = blocks_.size() > kRemovalSample;
        for (std::size_t i = 0; i < (sample ? kRemovalSample : blocks_.size()); ++i) {
            const std::size_t b = sample ? random_() % blocks_.size() : i;
            int alone = 0;
            ForEachSubset(blocks_[b].ticket, [&](std::uint32_t subset, std::uint64_t) {
                alone += holders_[subset] == 1 ? 1 : 0;
            });
            if (fewest < 0 || alone < fewest) {
                fewest = alone;
                chosen = b;
                ties = 1;
            } else if (alone == fewest && random_() % ++ties == 0) {
                chosen = b;
            }
        }
        const Block block = blocks_[chosen];
        Shift(block.ticket, 0, -1);
        inSet_.Clear(Rank(block.ticket));
        blocks_[chosen] = blocks_.back();
        blocks_.pop_back();
    }

    // One exchange towards an uncovered ticket; kept or undone as the annealing decides.
    void Move(double temperature) {
        const std::uint32_t hole = RandomHole();
        const std::uint64_t holeMask = Mask(TicketOfRank(hole, u_));
        // Tickets of the set nearest to the hole: one exchange, or as few as can be, of a
        // number of theirs for one of the hole's makes them meet it in N numbers. A large set
        // is searched from a random place until enough of the nearest kind are found.
        candidates_.clear();
        int nearest = -1;
        const std::size_t start = random_() % blocks_.size();
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            const auto b = static_cast<std::uint32_t>((start + i) % blocks_.size());
            const int shared = std::popcount(blocks_[b].mask & holeMask);
            if (shared > nearest) {
                nearest = shared;
                candidates_.clear();
            }
            if (shared == nearest) candidates_.push_back(b);
            if (nearest == N_ - 1 && candidates_.size() >= kEnoughCandidates) break;
        }
        const int exchanges = N_ - nearest;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::uint32_t b = candidates_[random_() % candidates_.size()];
            const std::uint64_t from = blocks_[b].mask;
            const std::uint64_t to = Exchange(from, holeMask, exchanges);
            const CompactTicket ticket = TicketOfMask(to);
            const std::uint32_t rank = Rank(ticket);
            if (!inFiltered_.Test(rank) || inSet_.Test(rank)) continue;
            const std::int64_t before = holes_;
            Replace(b, ticket, to);
            const std::int64_t worse = holes_ - before;
            if (worse > 0 &&
                uniform_(random_) >= std::exp(-static_cast<double>(worse) / temperature))
                Replace(b, TicketOfMask(from), from);
            return;
        }
    }

  private:
    struct Block {
        CompactTicket ticket;  // local numbers, ascending
        std::uint64_t mask;    // local number bits
    };

    CompactTicket Local(const CompactTicket& ticket) const {
        CompactTicket local{};
        for (int i = 0; i < kTicketSize; ++i) local[i] = localOf_[ticket[i]];
        return local;
    }
    static std::uint64_t Mask(const CompactTicket& local) { return NumberMask(local); }
    static std::uint32_t Rank(const CompactTicket& local) {
        return SubsetRank(local.data(), kTicketSize);
    }
    static CompactTicket TicketOfMask(std::uint64_t mask) {
        CompactTicket ticket{};
        for (int i = 0; i < kTicketSize; ++i) {
            ticket[i] = static_cast<std::uint8_t>(std::countr_zero(mask));
            mask &= mask - 1;
        }
        return ticket;
    }

    // Some count of the bits of from outside target traded for as many bits of target
    // outside from, chosen at random.
    std::uint64_t Exchange(std::uint64_t from, std::uint64_t target, int count) {
        std::uint64_t out = from & ~target;
        std::uint64_t in = target & ~from;
        for (int i = 0; i < count; ++i) {
            from &= ~RandomBit(out);
            out &= from;
            const std::uint64_t bit = RandomBit(in);
            from |= bit;
            in &= ~bit;
        }
        return from;
    }
    std::uint64_t RandomBit(std::uint64_t bits) {
        for (int skip = static_cast<int>(random_() % std::popcount(bits)); skip > 0; --skip)
            bits &= bits - 1;
        return bits & -bits;
    }

    template <typename Visit>
    void ForEachSubset(const CompactTicket& local, Visit&& visit) const {
        std::array<std::uint8_t, kTicketSize> subset{};
        for (const auto& positions : *positions_) {
            std::uint64_t mask = 0;
            for (int i = 0; i < N_; ++i) {
                subset[i] = local[positions[i]];
                mask |= std::uint64_t{1} << subset[i];
            }
            visit(SubsetRank(subset.data(), N_), mask);
        }
    }

    // The tickets of 1..u holding the N numbers of subset (mask: their bits), by rank. They
    // are built number by number in ascending order, each number adding its term of the
    // rank at its place, so a ticket costs an addition, not a merge and seven look-ups.
    template <typename Visit>
    void ForEachSuperset(const std::uint8_t* subset, std::uint64_t mask, Visit&& visit) const {
        Extend(subset, mask, 0, 0, 1, 0, visit);
    }
    template <typename Visit>
    void Extend(const std::uint8_t* subset, std::uint64_t mask, int place, int held, int lowest,
                std::uint32_t rank, Visit& visit) const {
        if (place == kTicketSize) return visit(rank);
        const int others = kTicketSize - place - (N_ - held);  // numbers still to add
        const int below = held < N_ ? subset[held] : u_ + 1;   // they go under it first
        if (others > 0) {
            // Leave room above for the others still to add and the subset's numbers.
            for (int x = lowest; x < below && x <= u_ - (others - 1) - (N_ - held); ++x) {
                if (mask >> x & 1) continue;
                Extend(subset, mask, place + 1, held, x + 1, rank + Choose(x - 1, place + 1),
                       visit);
            }
        }
        if (held < N_)
            Extend(subset, mask, place + 1, held + 1, below + 1,
                   rank + Choose(below - 1, place + 1), visit);
    }

    // Adds (step 1) or takes away (step -1) the ticket's N-number subsets, except those
    // within the numbers of keep, and follows which filtered tickets lose or gain their cover.
    void Shift(const CompactTicket& local, std::uint64_t keep, int step) {
        ForEachSubset(local, [&](std::uint32_t subset, std::uint64_t mask) {
            if ((mask & ~keep) == 0) return;
            std::array<std::uint8_t, kTicketSize> numbers{};
            int n = 0;
            for (std::uint64_t bits = mask; bits; bits &= bits - 1)
                numbers[n++] = static_cast<std::uint8_t>(std::countr_zero(bits));
            if (step > 0) {
                if (holders_[subset]++ > 0) return;
                ForEachSuperset(numbers.data(), mask, [&](std::uint32_t ticket) {
                    if (inFiltered_.Test(ticket) && heldSubsets_[ticket]++ == 0) --holes_;
                });
            } else {
                if (--holders_[subset] > 0) return;
                ForEachSuperset(numbers.data(), mask, [&](std::uint32_t ticket) {
                    if (inFiltered_.Test(ticket) && --heldSubsets_[ticket] == 0) Uncover(ticket);
                });
            }
        });
    }

    void Replace(std::uint32_t b, const CompactTicket& ticket, std::uint64_t mask) {
        const Block old = blocks_[b];
        Shift(ticket, old.mask, 1);
        Shift(old.ticket, mask, -1);
        inSet_.Clear(Rank(old.ticket));
        inSet_.Set(Rank(ticket));
        blocks_[b] = {ticket, mask};
    }

    void Uncover(std::uint32_t ticket) {
        ++holes_;
        if (listed_.Test(ticket)) return;
        listed_.Set(ticket);
        holeList_.push_back(ticket);
    }

    // The list keeps tickets covered since they were listed; they are dropped when drawn.
    std::uint32_t RandomHole() {
        for (;;) {
            const std::size_t at = random_() % holeList_.size();
            const std::uint32_t ticket = holeList_[at];
            if (heldSubsets_[ticket] == 0) return ticket;
            listed_.Clear(ticket);
            holeList_[at] = holeList_.back();
            holeList_.pop_back();
        }
    }

    int N_;
    int u_ = 0;
    std::array<std::uint8_t, kHighestNumber + 1> localOf_{};
    std::array<std::uint8_t, kHighestNumber + 1> numberOf_{};
    std::mt19937_64 random_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    const std::vector<std::array<std::uint8_t, kTicketSize>>* positions_ = nullptr;
    RankBits inFiltered_;
    RankBits inSet_;
    RankBits listed_;
    std::vector<std::uint8_t> heldSubsets_;  // per ticket: its N-subsets some block holds
    std::vector<std::uint16_t> holders_;     // per N-subset: the blocks holding it
    std::vector<Block> blocks_;
    std::vector<Block> best_;
    std::vector<std::uint32_t> candidates_;
    std::int64_t holes_ = 0;
    std::vector<std::uint32_t> holeList_;
};

}  // namespace

CoverSearchResult SearchSmallerCover(const std::vector<CompactTicket>& filtered,
                                     const std::vector<CompactTicket>& kept, int N,
                                     std::chrono::milliseconds budget, Yield& yield,
                                     const std::function<void(std::size_t)>& found,
                                     std::uint64_t seed) {
    CoverSearchResult result{kept, false};
    if (kept.size() < 2 || N < 2 || N >= kTicketSize) return result;
    const Clock::time_point end = Clock::now() + budget;
    Search search(filtered, kept, N, seed);
    if (search.Holes() != 0) return result;
    search.RemoveOne();
    bool improved = false;
    double temperature = kWarmest;
    for (int moves = 0;; ++moves) {
        if (yield.Pump()) {
            result.stopped = true;
            break;
        }
        if (moves % kMovesPerClockLook == 0 && Clock::now() >= end) break;
        if (search.Holes() == 0) {
            search.KeepAsBest();
            improved = true;
            if (found) found(search.Size());
            if (search.Size() == 1) break;
            search.RemoveOne();
            temperature = kWarmest;
            continue;
        }
        search.Move(temperature);
        temperature = std::max(kColdest, temperature * kCooling);
    }
    if (improved) result.cover = search.BestTickets();
    return result;
}

}  // namespace quorvex
