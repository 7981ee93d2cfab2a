#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <map>
#include <optional>

#include "model/Numbers.h"

namespace quorvex {

// The damaged rows (see CountDamagedTickets) the player chose to keep as they stand, per
// issue or for the whole table, so that a step reading rows as they stand does not put the
// same question again for the same rows. The program's own steps never write a damaged row,
// so a choice holds on the same connection for as long as no other connection commits to
// the database (PRAGMA data_version tells) and the rows found are as many as when it was made.
class DamagedRowsMemo {
  public:
    // Whether the player chose to keep these damaged rows of the issue (of the whole table,
    // without an issue).
    bool Kept(SQLite::Database& db, std::optional<IssueNo> issue, std::int64_t damaged);
    // The player has just chosen to keep them.
    void NoteKept(SQLite::Database& db, std::optional<IssueNo> issue, std::int64_t damaged);

  private:
    // True while the choices are about the database as db sees it now; clears them when not.
    bool Current(SQLite::Database& db);

    const void* connection_ = nullptr;
    std::int64_t dataVersion_ = 0;
    std::map<std::optional<IssueNo>, std::int64_t> kept_;
};

}  // namespace quorvex
