/*
 * Writes one mark value per ticket into a column of 日志表. First it sets the commonest value over
 * the whole issue with range-wise UPDATEs. Then it writes each ticket that differs with a
 * single-row UPDATE, which may set its 序号 in the same statement. Commonest finds that value.
 * Renumbering sets 序号 one row at a time and skips rows that already hold it. A TakeStop follows
 * each write, so a stop ends the writing where it stands.
 */
#include "pipeline/MarkColumn.h"

#include <unordered_map>
#include <utility>

#include "store/IdRangeWrite.h"
#include "store/StopCut.h"

namespace quorvex {

namespace {

// The commonest of values and how often it comes. A step's marks are nearly all one value
// (the tickets dropped, or those kept): a majority vote finds it in two quick passes, and only
// values with no majority are tallied one by one. The window is served throughout.
std::pair<std::int32_t, std::size_t> Commonest(const std::vector<std::int32_t>& values,
                                               Yield& yield) {
    // values.front() needs at least one value. This is a majority vote: if any value fills over
    // half, it is the one left standing. For example, 5,5,-1,5 leaves 5 with lead 2.
    std::int32_t candidate = values.front();
    std::size_t lead = 0;
    for (std::int32_t value : values) {
        if (lead == 0) candidate = value;
        lead = value == candidate ? lead + 1 : lead - 1;
        yield.Pump();
    }
    std::size_t count = 0;
    for (std::int32_t value : values) {
        count += value == candidate ? 1 : 0;
        yield.Pump();
    }
    // The survivor counts only if it fills over half; otherwise the exact tally runs. For example,
    // -1,-1,1,2 leaves -1 with count 2 of 4, so the tally runs and still picks -1.
    if (count * 2 > values.size()) return {candidate, count};
    std::unordered_map<std::int32_t, std::size_t> counts;
    std::pair<std::int32_t, std::size_t> commonest{values.front(), 0};
    for (std::int32_t value : values) {
        // Strictly greater keeps, on a tie, the value that first reached the top count.
        if (const std::size_t now = ++counts[value]; now > commonest.second)
            commonest = {value, now};
        yield.Pump();
    }
    return commonest;
}

}  // namespace

std::int32_t WriteMarkColumn(PipelineContext& context, IssueNo issue, const char* column,
                             const std::vector<IssueTicket>& tickets,
                             const std::vector<std::int32_t>& values, const std::string& caption,
                             const std::vector<std::int32_t>* serials) {
    // With no tickets, nothing is written and 0 is returned.
    if (tickets.empty()) return 0;
    const auto [commonest, commonestCount] = Commonest(values, context.yield);

    const std::string name(column);
    context.view.BeginPhase(caption, 0);
    // The bulk UPDATE sets every row of the issue, those with other values too. It must come
    // first, because the row-by-row pass below then overwrites exactly those rows.
    WriteByIdRanges(context.db, context.yield,
                    "UPDATE 日志表 SET " + name + "=" + std::to_string(commonest),
                    "总期数=" + std::to_string(issue));
    TakeStop(context.db, context.yield);
    // The second phase's bar counts only the rows that differ from the commonest value.
    context.view.BeginPhase(caption, static_cast<std::int64_t>(tickets.size() - commonestCount));
    SQLite::Statement update(context.db, "UPDATE 日志表 SET " + name + "=? WHERE ID=?");
    SQLite::Statement updateBoth(context.db, "UPDATE 日志表 SET " + name + "=?,序号=? WHERE ID=?");
    std::int64_t written = 0;
    for (std::size_t t = 0; t < tickets.size(); ++t) {
        if (values[t] == commonest) continue;
        // Without serials, or with a serial of 0, the one-column statement is used, and ID moves
        // from parameter 3 to parameter 2.
        const std::int32_t serial = serials ? (*serials)[t] : 0;
        SQLite::Statement& row = serial > 0 ? updateBoth : update;
        row.bind(1, values[t]);
        if (serial > 0) row.bind(2, serial);
        row.bind(serial > 0 ? 3 : 2, tickets[t].id);
        row.exec();
        // reset lets the same prepared statement run for the next row.
        row.reset();
        if (++written % kPhaseReportStep == 0) context.view.AdvancePhase(written);
        TakeStop(context.db, context.yield);
    }
    return commonest;
}

Renumbering::Renumbering(PipelineContext& context)
    : context_(context), update_(context.db, "UPDATE 日志表 SET 序号=? WHERE ID=?") {}

void Renumbering::Set(const IssueTicket& ticket, std::int32_t serial) {
    if (ticket.serial == serial) return;
    update_.bind(1, serial);
    update_.bind(2, ticket.id);
    update_.exec();
    update_.reset();
    TakeStop(context_.db, context_.yield);
}

}  // namespace quorvex
