/*
 * Reads and trims the tickets of one issue in 日志表, and answers questions about stored issues.
 * LoadIssueTickets reads the issue's rows by ascending ID into IssueTicket records as a progress
 * phase, and gives the window a turn after each row. DamagedAmong and SettleDamaged then work on
 * that vector in memory. SettleDamaged takes the damaged tickets out and hands their IDs to the
 * caller, which deletes them. The other functions go straight to the database: they test whether
 * an issue has rows, count them, delete rows whose 缩水标记 or 精选标记 is negative, and find the range of
 * the latest draws in 历史记录.
 */
#include "pipeline/IssueTickets.h"

#include <algorithm>
#include <string>

#include "model/StoredTicket.h"
#include "store/IdRangeWrite.h"
#include "store/IdSpan.h"
#include "store/RowReader.h"
#include "store/StopCut.h"

namespace quorvex {

std::vector<IssueTicket> LoadIssueTickets(PipelineContext& context, IssueNo issue,
                                          const std::string& caption) {
    // The bar runs over the table's ID span, not over the issue's row count. Progress below is
    // reported as the current ID minus span.first.
    const ScanSpan span = IdSpan(context.db);
    context.view.BeginPhase(caption, span.length);
    RowReader query(context.db,
                    "SELECT ID,号码1,号码2,号码3,号码4,号码5,号码6,号码7,序号,过滤标记 "
                    "FROM 日志表 "
                    "WHERE 总期数=" +
                        std::to_string(issue) + " ORDER BY ID");
    std::vector<IssueTicket> tickets;
    // Room for the rows up front (at most a full pick's worth, whatever the span): growing the
    // vector over a full pick copies it again and again and touches twice the memory.
    tickets.reserve(static_cast<std::size_t>(std::min<std::int64_t>(span.length, kAllTickets)));
    while (query.Step()) {
        IssueTicket ticket;
        ticket.id = query.Int(0);
        // 过滤标记 (column 9) is not kept in IssueTicket. What the row holds beyond its numbers
        // survives only as proper.
        ticket.proper = ReadTicketNumbers(query.Row(), 1, 9, ticket.numbers);
        // A NULL 序号 leaves serial empty, and an empty optional never equals a number. So
        // Renumbering::Set always writes such a row.
        if (!query.IsNull(8)) ticket.serial = query.Int(8);
        tickets.push_back(ticket);
        // Progress is reported only every kPhaseReportStep rows. The widening to int64 keeps the
        // subtraction from span.first in 64 bits.
        if (tickets.size() % kPhaseReportStep == 0)
            context.view.AdvancePhase(std::int64_t{ticket.id} - span.first);
        // A step that may abandon its read has opened a StopCutsStatements; for the others a
        // stop is for their own loop to take, and here the window only gets its turn.
        TakeStop(context.db, context.yield);
    }
    return tickets;
}

std::int64_t DamagedAmong(const std::vector<IssueTicket>& tickets) {
    return std::count_if(tickets.begin(), tickets.end(),
                         [](const IssueTicket& ticket) { return !ticket.proper; });
}

std::optional<std::vector<std::int32_t>> SettleDamaged(std::vector<IssueTicket>& tickets,
                                                       const DamagedRowsQuestion& question) {
    std::vector<std::int32_t> doomed;
    const std::int64_t damaged = DamagedAmong(tickets);
    // Without damaged tickets or without a question, the answer is an empty list, given without
    // asking. For example, with 3 damaged tickets: Refuse gives nullopt, Keep gives an empty list
    // and leaves the 3 in tickets, and Delete erases the 3 and returns their IDs.
    if (damaged == 0 || !question) return doomed;
    switch (question(damaged)) {
        case DamagedRowsChoice::Refuse:
            return std::nullopt;
        case DamagedRowsChoice::Keep:
            return doomed;
        case DamagedRowsChoice::Delete:
            break;
    }
    // One pass both collects each damaged ID and drops the ticket, so doomed keeps the tickets' ID
    // order.
    std::erase_if(tickets, [&](const IssueTicket& ticket) {
        if (!ticket.proper) doomed.push_back(ticket.id);
        return !ticket.proper;
    });
    return doomed;
}

bool IssueHasTickets(SQLite::Database& db, IssueNo issue) {
    return db.execAndGet(
                 "SELECT EXISTS(SELECT 1 FROM 日志表 WHERE 总期数=" + std::to_string(issue) + ")")
               .getInt() != 0;
}

std::int32_t CountIssueTickets(SQLite::Database& db, IssueNo issue) {
    SQLite::Statement count(db,
                            "SELECT COUNT(*) FROM 日志表 WHERE 总期数=" + std::to_string(issue));
    count.executeStep();
    return count.getColumn(0).getInt();
}

void DeleteWheeledOut(SQLite::Database& db, Yield& yield, IssueNo issue) {
    // The statement and its condition go in separately; WriteByIdRanges adds the ID ranges to each
    // write.
    WriteByIdRanges(db, yield, "DELETE FROM 日志表",
                    "缩水标记<0 AND 总期数=" + std::to_string(issue));
}

void DeleteUnpicked(SQLite::Database& db, Yield& yield, IssueNo issue) {
    WriteByIdRanges(db, yield, "DELETE FROM 日志表",
                    "精选标记<0 AND 总期数=" + std::to_string(issue));
}

std::optional<IssueRange> LatestDraws(SQLite::Database& db, int count) {
    // The inner query takes the count newest issues, and MIN and MAX bound them. For example,
    // count 5 over issues 100..120, one row each, gives 116..120. With fewer than count stored,
    // all of them are taken. An empty 历史记录 makes MIN NULL, hence nullopt.
    SQLite::Statement latest(db,
                             "SELECT MIN(总期数),MAX(总期数) FROM (SELECT 总期数 FROM 历史记录 "
                             "ORDER BY 总期数 DESC LIMIT ?)");
    latest.bind(1, count);
    latest.executeStep();
    if (latest.getColumn(0).isNull()) return std::nullopt;
    return IssueRange{latest.getColumn(0).getInt(), latest.getColumn(1).getInt()};
}

}  // namespace quorvex
