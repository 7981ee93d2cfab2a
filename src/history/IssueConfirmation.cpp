#include "history/IssueConfirmation.h"

#include "history/IssueLimit.h"
#include "history/ReadDraw.h"
#include "store/LatestIssue.h"

namespace quorvex {

std::optional<std::int64_t> UnexpectedIssueOffer(SQLite::Database& db, IssueNo issue) {
    const IssueNo latest = LatestIssue(db);
    if (latest == 0) return std::nullopt;
    const std::int64_t offered = NextIssue(latest);
    if (issue == offered || ReadStoredDraw(db, issue)) return std::nullopt;
    return offered;
}

}  // namespace quorvex
