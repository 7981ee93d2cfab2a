/*
 * Runs the greedy wheel over an issue's tickets and writes the marks back inside one savepoint.
 * Kept rows get mark N and a new 序号 1, 2, 3 in load order; the others get their -1 or 0. Returns
 * the number kept, 0 for a bad N or no tickets, or -1 after a database error.
 */
#include "pipeline/WheelReduce.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include "pipeline/IssueTickets.h"
#include "pipeline/WheelCover.h"
#include "store/ScopedSavepoint.h"

namespace quorvex {

std::int32_t WheelReduce(PipelineContext& context, int N, IssueNo issue) {
    // N outside 1..7 returns 0 without touching the database.
    if (N < 1 || N > kTicketSize) return 0;
    try {
        const std::vector<IssueTicket> tickets = LoadIssueTickets(context.db, issue);
        if (tickets.empty()) return 0;
        std::vector<CompactTicket> numbers;
        numbers.reserve(tickets.size());
        for (const IssueTicket& ticket : tickets) numbers.push_back(ticket.numbers);
        // The wheel runs before the savepoint opens; after a stop, rows left at 0 are still
        // written with mark 0.
        const std::vector<std::int16_t> marks = GreedyWheel(numbers, N, context.yield);

        // Release is reached only after every row is written; a thrown SQLite exception skips it
        // on the way to the catch.
        ScopedSavepoint run(context.db, "wheel_reduce");
        SQLite::Statement keep(context.db, "UPDATE 日志表 SET 缩水标记=?,序号=? WHERE ID=?");
        SQLite::Statement mark(context.db, "UPDATE 日志表 SET 缩水标记=? WHERE ID=?");
        std::int32_t kept = 0;
        for (std::size_t t = 0; t < tickets.size(); ++t) {
            if (marks[t] > 0) {
                keep.bind(1, marks[t]);
                keep.bind(2, ++kept);
                keep.bind(3, tickets[t].id);
                keep.exec();
                // The reset lets the same statement take new bindings for the next row.
                keep.reset();
            } else {
                mark.bind(1, marks[t]);
                mark.bind(2, tickets[t].id);
                mark.exec();
                mark.reset();
            }
        }
        run.Release();
        return kept;
    } catch (const SQLite::Exception&) {
        context.dialogs.ShowMessage("缩水时数据库出错,本次缩水已全部撤销！", MessageIcon::Error);
        // -1 tells a database failure apart from 0, which is returned for a bad N or an issue with
        // no tickets.
        return -1;
    }
}

}  // namespace quorvex
