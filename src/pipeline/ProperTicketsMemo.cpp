/*
 * Ties the findings to one connection handle and the data_version it read. Every query and every
 * note checks both first, and any mismatch wipes the findings, so a note after another
 * connection's commit starts a fresh set.
 */
#include "pipeline/ProperTicketsMemo.h"

namespace quorvex {

namespace {

std::int64_t DataVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA data_version").getInt64();
}

}  // namespace

bool ProperTicketsMemo::Current(SQLite::Database& db) {
    if (connection_ == db.getHandle() && dataVersion_ == DataVersion(db)) return true;
    connection_ = nullptr;
    wholeTable_ = false;
    issues_.clear();
    return false;
}

bool ProperTicketsMemo::KnownProper(SQLite::Database& db, std::optional<IssueNo> issue) {
    if (!Current(db)) return false;
    return wholeTable_ || (issue && issues_.count(*issue) > 0);
}

void ProperTicketsMemo::NoteProper(SQLite::Database& db, std::optional<IssueNo> issue) {
    if (!Current(db)) {
        connection_ = db.getHandle();
        dataVersion_ = DataVersion(db);
    }
    // Without an issue the whole table is marked; issues noted earlier stay in the set.
    if (issue)
        issues_.insert(*issue);
    else
        wholeTable_ = true;
}

}  // namespace quorvex
