#include "pipeline/PickBest.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <numeric>

#include "model/Features.h"
#include "pipeline/IssueTickets.h"
#include "pipeline/MarkColumn.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {

namespace {

std::int32_t Bonus(const CompactTicket& numbers) {
    TicketNumbers x{};
    std::copy(numbers.begin(), numbers.end(), x.begin());
    const std::int32_t sum = TicketSum(x);
    const std::int32_t ac = TicketAcValue(x);
    return (sum >= 120 && sum <= 160 ? 1 : 0) + (ac >= 14 && ac <= 17 ? 1 : 0);
}

}  // namespace

std::int32_t PickBest(PipelineContext& context, std::int32_t want, IssueNo issue) {
    try {
        const std::vector<IssueTicket> tickets = LoadIssueTickets(context.db, issue);
        const auto n = static_cast<std::int32_t>(tickets.size());
        if (want >= n) {
            WriteMarkColumn(context.db, issue, "精选标记", tickets,
                            std::vector<std::int32_t>(tickets.size(), 1));
            return n;
        }

        // Base order: ascending 号码3, ties in stored order.
        std::vector<std::size_t> order(tickets.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return tickets[a].numbers[2] < tickets[b].numbers[2];
        });
        std::vector<std::int32_t> score(tickets.size(), 0);
        if (want > 0) {
            std::int32_t position = 0;
            for (std::size_t row : order) {
                score[row] = ++position + Bonus(tickets[row].numbers);
                if (context.yield.Pump()) break;  // the rows not scored keep 0
            }
        }

        // Highest score first, ties in stored order.
        std::vector<std::size_t> ranking(tickets.size());
        std::iota(ranking.begin(), ranking.end(), 0);
        std::stable_sort(ranking.begin(), ranking.end(),
                         [&](std::size_t a, std::size_t b) { return score[a] > score[b]; });

        std::vector<std::int32_t> rankOf(tickets.size());
        for (std::size_t rank = 0; rank < ranking.size(); ++rank)
            rankOf[ranking[rank]] = static_cast<std::int32_t>(rank);

        std::vector<std::int32_t> marks(tickets.size(), -1);
        for (std::size_t row = 0; row < tickets.size(); ++row)
            if (rankOf[row] < want) marks[row] = score[row];
        ScopedSavepoint run(context.db, "pick_best");
        WriteMarkColumn(context.db, issue, "精选标记", tickets, marks);
        Renumbering renumber(context.db);
        for (std::size_t row = 0; row < tickets.size(); ++row) {
            if (rankOf[row] >= want) continue;
            renumber.Set(tickets[row], rankOf[row] + 1);
        }
        run.Release();
        return want;
    } catch (const SQLite::Exception&) {
        context.dialogs.ShowMessage("精选号码时数据库出错,本次精选已全部撤销！",
                                    MessageIcon::Error);
        return -1;
    }
}

}  // namespace quorvex
