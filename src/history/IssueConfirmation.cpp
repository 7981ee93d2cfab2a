/*
 * Decides whether a draw's issue calls for offering the coming issue first.
 */
#include "history/IssueConfirmation.h"

#include "history/ReadDraw.h"
#include "store/LatestIssue.h"

namespace quorvex {

std::optional<std::int64_t> UnexpectedIssueOffer(SQLite::Database& db, IssueNo issue) {
    const ComingIssue coming = ReadComingIssue(db);
    // Next issue 1 is an empty history's.
    if (coming.damaged || coming.next == 1) return std::nullopt;
    // The stored-row lookup runs only when the issue differs from the offered one.
    if (issue == coming.next || ReadStoredDraw(db, issue)) return std::nullopt;
    return coming.next;
}

}  // namespace quorvex
