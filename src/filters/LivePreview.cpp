/*
 * Counts how many tickets of the player's pick the ticked conditions would keep, and how many
 * recent draws those conditions pass. ReadPreviewInput reads the settings, zones and history once,
 * and ComputePreview then works from that input alone. Each thread runs a TicketWalk over the same
 * ascending order and takes every threads-th two-number prefix, and the counts of the threads are
 * summed. A cancel seen by any walk makes the whole result nullopt.
 */
#include "filters/LivePreview.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "store/LatestIssue.h"

namespace quorvex {
namespace {

// These are the conditions the walk measures itself. Sum and odd count are summed weights, like
// the history and zone conditions, while span, AC value and consecutive count depend on the order
// of the numbers.
constexpr int kSumCondition = 1;
constexpr int kSpanCondition = 2;
constexpr int kOddCondition = 3;
constexpr int kAcCondition = 4;
constexpr int kConsecutiveCondition = 8;
// The pick prefixes of this many numbers are shared out among the threads.
constexpr int kSharedDepth = 2;

// The tickets of a pick, walked in generation order with their features built up number by
// number: a ticket's sum, odd count and history and zone values add a weight per number, its
// span, AC value and consecutive count follow from the numbers before it.
class TicketWalk {
  public:
    TicketWalk(const PreviewInput& input, const std::atomic<bool>& cancel, int thread, int threads)
        : cancel_(cancel), thread_(thread), threads_(threads) {
        // The walk chooses from picked and bankers together, in ascending order, so each ticket
        // comes out with its numbers in order.
        std::vector<int> all = input.picked;
        all.insert(all.end(), input.bankers.begin(), input.bankers.end());
        std::ranges::sort(all);
        candidates_ = all;
        // nextBanker_ gets one extra slot holding size, so position size reads as no banker left.
        // The bankers must be ascending for the binary search.
        nextBanker_.assign(candidates_.size() + 1, static_cast<int>(candidates_.size()));
        for (int i = static_cast<int>(candidates_.size()) - 1; i >= 0; --i) {
            const bool banker = std::ranges::binary_search(input.bankers, candidates_[i]);
            nextBanker_[i] = banker ? i : nextBanker_[i + 1];
        }
        for (const ConditionTest& test : input.run) {
            switch (test.Condition()) {
                case kSpanCondition:
                    span_ = &test;
                    break;
                case kAcCondition:
                    ac_ = &test;
                    break;
                case kConsecutiveCondition:
                    consecutive_ = &test;
                    break;
                default:
                    linear_.push_back({WeightsOf(test), &test});
            }
        }
    }

    // nullopt when cancelled.
    std::optional<std::int64_t> Count() {
        // Fewer than seven candidates make no ticket; this returns before the cancel flag is ever
        // read.
        if (candidates_.size() < static_cast<std::size_t>(kTicketSize)) return 0;
        Walk(0, 0);
        if (cancelled_) return std::nullopt;
        return kept_;
    }

  private:
    struct Linear {
        std::array<std::int32_t, kHighestNumber + 1> weights;
        const ConditionTest* test;
    };
    struct Level {
        std::array<std::int32_t, kConditionCount> sums{};
        std::uint64_t reversed = 0;     // bit 63 - x for every number x so far
        std::uint64_t differences = 0;  // bit d for every difference d so far
        std::int32_t consecutive = 0;
        int first = 0;
        int last = -1;
    };

    static std::array<std::int32_t, kHighestNumber + 1> WeightsOf(const ConditionTest& test) {
        std::array<std::int32_t, kHighestNumber + 1> weights{};
        for (int x = kLowestNumber; x <= kHighestNumber; ++x) {
            switch (test.Condition()) {
                case kSumCondition:
                    weights[x] = x;
                    break;
                case kOddCondition:
                    weights[x] = x % 2;
                    break;
                default:
                    weights[x] = test.Weight(x);
            }
        }
        return weights;
    }

    Level Add(const Level& from, int x) const {
        Level to = from;
        for (std::size_t j = 0; j < linear_.size(); ++j) to.sums[j] += linear_[j].weights[x];
        // Shifting the reversed bits right by 63 - x turns the bit of each earlier y into bit x -
        // y. For example, with 3 and 7 chosen, x = 10 adds the differences 7 and 3.
        to.differences |= from.reversed >> (63 - x);
        to.reversed |= std::uint64_t{1} << (63 - x);
        // last starts at -1, so the first number never counts as consecutive.
        to.consecutive += from.last + 1 == x ? 1 : 0;
        if (from.last < 0) to.first = x;
        to.last = x;
        return to;
    }

    // Whether the ticket made of the six numbers of `from` and x is kept; measured without
    // building its level, since this runs once per ticket.
    bool Keeps(const Level& from, int x) const {
        for (std::size_t j = 0; j < linear_.size(); ++j)
            if (!linear_[j].test->Allows(from.sums[j] + linear_[j].weights[x])) return false;
        if (span_ && !span_->Allows(x - from.first)) return false;
        // The AC value is measured here as the count of distinct differences between the seven
        // numbers.
        if (ac_ && !ac_->Allows(std::popcount(from.differences | from.reversed >> (63 - x))))
            return false;
        if (consecutive_ && !consecutive_->Allows(from.consecutive + (from.last + 1 == x ? 1 : 0)))
            return false;
        return true;
    }

    // Chooses the number at position `depth` from the candidates at `start` onwards; a banker
    // is never passed over.
    void Walk(int depth, int start) {
        // Each two-number prefix gets a running index, which is the same in every thread because
        // all threads walk the same order. A thread walks only its own share, and it reads the
        // cancel flag only here.
        if (depth == kSharedDepth) {
            if (shared_++ % threads_ != thread_) return;
            if (cancel_.load(std::memory_order_relaxed)) {
                cancelled_ = true;
                return;
            }
        }
        const int size = static_cast<int>(candidates_.size());
        // Room must remain for the numbers still to come, and no banker may be skipped. For
        // example, with 10 candidates at depth 0 the first index is at most 3, or at most 1 when
        // index 1 is a banker.
        const int last = std::min(size - (kTicketSize - depth), nextBanker_[start]);
        if (depth + 1 == kTicketSize) {
            // Every banker must have been taken.
            for (int i = start; i <= last; ++i)
                if (nextBanker_[i + 1] == size && Keeps(levels_[depth], candidates_[i])) ++kept_;
            return;
        }
        for (int i = start; i <= last && !cancelled_; ++i) {
            levels_[depth + 1] = Add(levels_[depth], candidates_[i]);
            Walk(depth + 1, i + 1);
        }
    }

    const std::atomic<bool>& cancel_;
    int thread_;
    int threads_;
    std::vector<int> candidates_;
    std::vector<int> nextBanker_;  // the first banker at or after each position
    std::vector<Linear> linear_;
    const ConditionTest* span_ = nullptr;
    const ConditionTest* ac_ = nullptr;
    const ConditionTest* consecutive_ = nullptr;
    std::array<Level, kTicketSize + 1> levels_{};
    std::int64_t shared_ = 0;
    std::int64_t kept_ = 0;
    bool cancelled_ = false;
};

// The stored draws are judged by every ticked condition, those after a run stop included. A
// history condition takes the value measured for the draw instead of the draw's numbers.
bool DrawPasses(const MeasuredDraw& draw, const std::vector<ConditionTest>& ticked) {
    for (const ConditionTest& test : ticked) {
        const std::int32_t v = test.Kind() == ConditionKind::History ? draw.Value(test.Condition())
                                                                     : test.Value(draw.numbers);
        if (!test.Allows(v)) return false;
    }
    return true;
}

}  // namespace

PreviewInput ReadPreviewInput(SQLite::Database& db, const std::vector<int>& picked,
                              const std::vector<int>& bankers, const FilterSettings& filters,
                              const NumberZones& zones, int drawCount) {
    PreviewInput input;
    input.picked = picked;
    input.bankers = bankers;
    const std::int64_t coming = LatestIssue(db) + 1;
    HistoryWindow recentDraws;
    // The outer optional records whether the window was read; the inner one holds
    // LoadHistoryWindow's result.
    std::optional<std::optional<int>> loaded;  // read once, when a history condition needs it
    bool runStopped = false;
    for (int n = 1; n <= kConditionCount; ++n) {
        if (!filters.Ticked(n)) continue;
        ConditionTest test(db, n);
        test.UseZones(zones);
        if (test.Kind() == ConditionKind::History) {
            if (!loaded) loaded = LoadHistoryWindow(db, recentDraws, static_cast<IssueNo>(coming));
            if (*loaded && **loaded > 0) {
                test.UseHistory(recentDraws, **loaded);
            } else {
                // From the first history condition with no draw before the issue, no condition
                // enters run, just as a filter run stops there. ticked still takes all of them.
                runStopped = true;
            }
        }
        if (!runStopped) input.run.push_back(test);
        input.ticked.push_back(test);
    }
    input.recentDraws = MeasureRecentDraws(db, drawCount);
    return input;
}

std::optional<PreviewResult> ComputePreview(const PreviewInput& input,
                                            const std::atomic<bool>& cancel, int threads) {
    PreviewResult result;
    result.drawCount = static_cast<int>(input.recentDraws.size());
    for (const MeasuredDraw& draw : input.recentDraws)
        result.drawsPassed += DrawPasses(draw, input.ticked) ? 1 : 0;

    threads = std::max(threads, 1);
    std::vector<std::optional<std::int64_t>> counts(threads);
    {
        // The jthreads join when this block ends, so every slot of counts is written before it is
        // read; each thread writes only its own slot.
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t) {
            helpers.emplace_back(
                [&, t] { counts[t] = TicketWalk(input, cancel, t, threads).Count(); });
        }
        counts[0] = TicketWalk(input, cancel, 0, threads).Count();
    }
    for (const std::optional<std::int64_t>& count : counts) {
        // One cancelled walk discards the whole count, since its share of the tickets is missing.
        if (!count) return std::nullopt;
        result.tickets += *count;
    }
    return result;
}

}  // namespace quorvex
