#include "pipeline/IssueTickets.h"

#include <algorithm>
#include <string>

#include "model/StoredTicket.h"
#include "store/IdSpan.h"
#include "store/RowReader.h"
#include "store/StopCut.h"

namespace quorvex {

namespace {

constexpr std::int64_t kFullPickRows = 6'724'520;  // C(35, 7)

}  // namespace

std::vector<IssueTicket> LoadIssueTickets(PipelineContext& context, IssueNo issue,
                                          const std::string& caption) {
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
    tickets.reserve(static_cast<std::size_t>(std::min<std::int64_t>(span.length, kFullPickRows)));
    while (query.Step()) {
        IssueTicket ticket;
        ticket.id = query.Int(0);
        ticket.proper = ReadTicketNumbers(query.Row(), 1, 9, ticket.numbers);
        if (!query.IsNull(8)) ticket.serial = query.Int(8);
        tickets.push_back(ticket);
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
    if (damaged == 0 || !question) return doomed;
    switch (question(damaged)) {
        case DamagedRowsChoice::Refuse:
            return std::nullopt;
        case DamagedRowsChoice::Keep:
            return doomed;
        case DamagedRowsChoice::Delete:
            break;
    }
    std::erase_if(tickets, [&](const IssueTicket& ticket) {
        if (!ticket.proper) doomed.push_back(ticket.id);
        return !ticket.proper;
    });
    return doomed;
}

}  // namespace quorvex
