#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <set>

#include "model/Numbers.h"

namespace quorvex {

// What this program last found of 日志表: the issues, or the whole table, that held only
// proper tickets (see CountDamagedTickets). The program's own steps only ever write proper
// tickets, so a finding holds on the same connection for as long as no other connection
// commits to the database (PRAGMA data_version tells), and the count of a full pick's rows,
// seconds long, need not run again before every step.
class ProperTicketsMemo {
  public:
    // Whether the issue's rows (all rows, without an issue) are known to be proper.
    bool KnownProper(SQLite::Database& db, std::optional<IssueNo> issue);
    // The issue's rows (all rows, without an issue) were found proper just now.
    void NoteProper(SQLite::Database& db, std::optional<IssueNo> issue);

  private:
    // True while the findings are about the database as db sees it now; clears them when not.
    bool Current(SQLite::Database& db);

    const void* connection_ = nullptr;
    std::int64_t dataVersion_ = 0;
    bool wholeTable_ = false;
    std::set<IssueNo> issues_;
};

}  // namespace quorvex
