#include "pipeline/PickBest.h"

#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "model/Features.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/MarkColumn.h"
#include "store/DiskFull.h"
#include "store/ScopedSavepoint.h"
#include "store/StopCut.h"

namespace quorvex {

namespace {

std::int32_t Bonus(const CompactTicket& numbers) {
    TicketNumbers x{};
    std::copy(numbers.begin(), numbers.end(), x.begin());
    const std::int32_t sum = TicketSum(x);
    const std::int32_t ac = TicketAcValue(x);
    return (sum >= 120 && sum <= 160 ? 1 : 0) + (ac >= 14 && ac <= 17 ? 1 : 0);
}

// The positions 0..n-1 ordered by a small non-negative key, ties in position order: a
// counting sort, which orders a full pick in a fraction of what a comparison sort takes.
template <typename Key>
std::vector<std::size_t> StableOrderBy(std::size_t n, std::size_t keyCount, Key key) {
    std::vector<std::size_t> starts(keyCount + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++starts[key(i) + 1];
    for (std::size_t k = 1; k <= keyCount; ++k) starts[k] += starts[k - 1];
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[starts[key(i)]++] = i;
    return order;
}

}  // namespace

std::int32_t PickBest(PipelineContext& context, std::int32_t want, IssueNo issue,
                      PickBestRun* report, const std::function<void()>& withTheSelection,
                      const DamagedRowsQuestion& damaged) {
    PickBestRun ignored;
    PickBestRun& run = report ? *report : ignored;
    run = {};
    try {
        // A stop while the tickets are read abandons the step, nothing written.
        std::optional<StopCutsStatements> cut(std::in_place, context.db);
        std::vector<IssueTicket> tickets = LoadIssueTickets(context, issue);
        cut.reset();
        run.rows = static_cast<std::int32_t>(tickets.size());
        const std::optional<std::vector<std::int32_t>> doomed = SettleDamaged(tickets, damaged);
        if (!doomed) return -1;
        const auto n = static_cast<std::int32_t>(tickets.size());
        const std::string writing = "正在写入精选结果。。。。。。";
        if (want >= n) {
            ScopedSavepoint all(context.db, "pick_best");
            cut.emplace(context.db);
            DeleteRowsById(context.db, *doomed);
            WriteMarkColumn(context, issue, "精选标记", tickets,
                            std::vector<std::int32_t>(tickets.size(), 1), writing);
            cut.reset();
            all.Release();
            return n;
        }

        // Base order: ascending 号码3, ties in stored order.
        const std::vector<std::size_t> order =
            StableOrderBy(tickets.size(), std::size_t{256},
                          [&](std::size_t row) { return std::size_t{tickets[row].numbers[2]}; });
        // A ticket's score is its place in the base order plus a bonus of at most 2, and the
        // last `want` of that order score at least n - want + 1 each: only the last want + 2
        // can be picked, so only they are given their bonus and ranked.
        const std::int32_t firstCandidate = std::max(1, n - want - 1);
        std::vector<std::int32_t> score(tickets.size(), 0);
        std::vector<std::size_t> candidates;
        if (want > 0) {
            std::int32_t position = 0;
            for (std::size_t row : order) {
                if (++position >= firstCandidate) {
                    score[row] = position + Bonus(tickets[row].numbers);
                    candidates.push_back(row);
                }
                // Scoring follows the base order, lowest scores first: the tickets scored
                // before a stop are the least likely to be picked, so a selection among them
                // would only keep the worst. A stopped run writes nothing.
                if (context.yield.Pump() && position < n) {
                    run.stopped = true;
                    run.whileScoring = true;
                    return 0;
                }
            }
        }

        // Highest score first, ties in stored order; the first `want` are picked.
        std::sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
            return score[a] != score[b] ? score[a] > score[b] : a < b;
        });
        candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(want)));
        std::vector<std::int32_t> rankOf(tickets.size(), -1);
        std::vector<std::int32_t> marks(tickets.size(), -1);
        for (std::size_t rank = 0; rank < candidates.size(); ++rank) {
            rankOf[candidates[rank]] = static_cast<std::int32_t>(rank);
            marks[candidates[rank]] = score[candidates[rank]];
        }
        ScopedSavepoint selection(context.db, "pick_best");
        // A selection made in full is written whole or, at a stop, not at all.
        cut.emplace(context.db);
        DeleteRowsById(context.db, *doomed);
        WriteMarkColumn(context, issue, "精选标记", tickets, marks, writing);
        Renumbering renumber(context);
        for (std::size_t row = 0; row < tickets.size(); ++row) {
            if (rankOf[row] < 0) continue;
            renumber.Set(tickets[row], rankOf[row] + 1);
        }
        if (want > 0 && withTheSelection) withTheSelection();
        TakeStop(context.db, context.yield);
        cut.reset();
        selection.Release();
        return want;
    } catch (const SQLite::Exception& failure) {
        if (CutByStop(failure)) {
            run.stopped = true;
            return 0;
        }
        context.dialogs.ShowMessage(
            "精选号码时数据库出错,本次精选已全部撤销！" + DiskFullLine(context.db, failure),
            MessageIcon::Error);
        return -1;
    }
}

}  // namespace quorvex
