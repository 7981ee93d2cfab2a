/*
 * Deletes one issue's rows of 日志表, or all of them for issue 0, then refreshes the ticket grid and
 * returns 0.
 */
#include "pipeline/DeleteTickets.h"

#include <string>

namespace quorvex {

std::int32_t DeleteTickets(PipelineContext& context, IssueNo issue) {
    if (issue != 0)
        context.db.exec("DELETE FROM 日志表 WHERE 总期数=" + std::to_string(issue));
    else
        context.db.exec("DELETE FROM 日志表 ");
    context.view.RefreshTicketGrid(true);
    return 0;
}

}  // namespace quorvex
