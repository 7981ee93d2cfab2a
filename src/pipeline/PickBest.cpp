#include "pipeline/PickBest.h"

#include <SQLiteCpp/Exception.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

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

// A ticket picked or passed over: its row among the tickets and its score.
struct Candidate {
    std::size_t row;
    std::int32_t score;
};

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
            WriteMarkColumn(
                context, issue, "精选标记", tickets,
                MarkValues(tickets.size(), context.yield, [](std::size_t) { return 1; }), writing);
            cut.reset();
            all.Release();
            return n;
        }

        // Base order: ascending 号码3, ties in stored order. A ticket's score is its place in
        // that order plus a bonus of at most 2, and the last `want` of the order score at least
        // n - want + 1 each: only the last want + 2 can be picked, so only they are given
        // their bonus and ranked. Their places come from a count of each 号码3 (a counting
        // sort that never lays the whole order out).
        const std::int32_t firstCandidate = std::max(1, n - want - 1);
        std::array<std::int32_t, 256> before{};  // tickets ahead of each 号码3's first
        for (const IssueTicket& ticket : tickets) {
            ++before[ticket.numbers[2]];
            context.yield.Pump();
        }
        std::int32_t ahead = 0;
        for (std::int32_t& count : before) ahead += std::exchange(count, ahead);
        std::vector<Candidate> candidates;
        if (want > 0) {
            candidates.reserve(static_cast<std::size_t>(n - firstCandidate + 1));
            for (std::size_t row = 0; row < tickets.size(); ++row) {
                const std::int32_t position = ++before[tickets[row].numbers[2]];
                if (position >= firstCandidate)
                    candidates.push_back({row, position + Bonus(tickets[row].numbers)});
                // A stopped run writes nothing: a selection among the tickets scored so far
                // would not be the best.
                if (context.yield.Pump() && row + 1 < tickets.size()) {
                    run.stopped = true;
                    run.whileScoring = true;
                    return 0;
                }
            }
        }

        // Highest score first, ties in stored order; the first `want` are picked.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.score != b.score ? a.score > b.score : a.row < b.row;
        });
        candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(want)));
        std::vector<std::int32_t> marks =
            MarkValues(tickets.size(), context.yield, [](std::size_t) { return -1; });
        for (const Candidate& picked : candidates) marks[picked.row] = picked.score;
        ScopedSavepoint selection(context.db, "pick_best");
        // A selection made in full is written whole or, at a stop, not at all.
        cut.emplace(context.db);
        DeleteRowsById(context.db, *doomed);
        WriteMarkColumn(context, issue, "精选标记", tickets, marks, writing);
        Renumbering renumber(context);
        for (std::size_t rank = 0; rank < candidates.size(); ++rank)
            renumber.Set(tickets[candidates[rank].row], static_cast<std::int32_t>(rank) + 1);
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
