#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>

#include "model/Numbers.h"

namespace quorvex {

// The issue offered next (LatestIssue + 1) when a draw of issue should be confirmed
// before it is saved; nullopt when it is saved without asking. A mistyped issue, stored
// silently, would move the offered issue and the online update's search (which looks near
// the latest stored issue) away from the real draws, so every issue but the offered one
// asks, be it a jump ahead or an unstored issue below the latest. Overwriting a stored
// issue is the established way to correct a draw and asks nothing, and neither does the
// first draw of an empty history, which has no next issue to compare with, nor a draw of a
// history holding a damaged issue, which has none either. Throws when the history cannot
// be read.
std::optional<std::int64_t> UnexpectedIssueOffer(SQLite::Database& db, IssueNo issue);

}  // namespace quorvex
