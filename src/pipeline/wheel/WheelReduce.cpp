#include "pipeline/wheel/WheelReduce.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <optional>

#include "pipeline/IssueTickets.h"
#include "pipeline/MarkColumn.h"
#include "pipeline/wheel/WheelCover.h"
#include "store/DiskFull.h"
#include "store/ScopedSavepoint.h"
#include "store/StopCut.h"

namespace quorvex {

std::int32_t WheelReduce(PipelineContext& context, int N, IssueNo issue,
                         const std::function<void()>& withTheMarks) {
    if (N < 1 || N > kTicketSize) return 0;
    try {
        std::optional<ScopedSavepoint> run;
        std::int32_t kept = 0;
        {
            // Up to the commit a stop leaves the issue as it was: the wheel decides every
            // ticket in a fraction of a second, but writing half its result would take as
            // long as writing all of it, with the player waiting on a Stop.
            const StopCutsStatements cut(context.db);
            const std::vector<IssueTicket> tickets = LoadIssueTickets(context, issue);
            if (tickets.empty()) return 0;
            std::vector<CompactTicket> numbers;
            numbers.reserve(tickets.size());
            for (const IssueTicket& ticket : tickets) {
                numbers.push_back(ticket.numbers);
                context.yield.Pump();
            }
            const std::vector<std::int16_t> marks = GreedyWheel(numbers, N, context.yield);
            TakeStop(context.db, context.yield);

            const std::vector<std::int32_t> values =
                MarkValues(marks.size(), context.yield, [&](std::size_t t) { return marks[t]; });
            // Kept tickets are numbered 1.. in stored order.
            const std::vector<std::int32_t> serials =
                MarkValues(marks.size(), context.yield,
                           [&](std::size_t t) { return marks[t] > 0 ? ++kept : 0; });
            run.emplace(context.db, "wheel_reduce");
            const std::int32_t bulk = WriteMarkColumn(context, issue, "缩水标记", tickets, values,
                                                      "正在写入缩水结果。。。。。。", &serials);
            // The tickets the bulk mark reached still need their 序号.
            Renumbering renumber(context);
            for (std::size_t t = 0; t < tickets.size(); ++t) {
                if (serials[t] > 0 && values[t] == bulk) renumber.Set(tickets[t], serials[t]);
            }
            // Every row of the issue has just been given its mark: without a dropped ticket
            // there is nothing to delete, and no scan of the table to do.
            if (withTheMarks && std::find(marks.begin(), marks.end(), -1) != marks.end())
                withTheMarks();
        }
        run->Release();
        return kept;
    } catch (const SQLite::Exception& failure) {
        if (CutByStop(failure)) return -1;
        context.dialogs.ShowMessage(
            "缩水时数据库出错,本次缩水已全部撤销！" + DiskFullLine(context.db, failure),
            MessageIcon::Error);
        return -1;
    }
}

}  // namespace quorvex
