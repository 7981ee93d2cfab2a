#pragma once

#include "store/DataPaths.h"

namespace quorvex {

// A start's upkeep of the database (check, backup refresh, compaction) ends with a record of
// the database and the backup as it left them: device, inode, size, modification and status
// change times, and the database header with its change counter, which SQLite raises on every
// commit in rollback-journal mode. A start whose files still match the record has nothing to
// do: the database was checked and copied to the backup, and neither changed since.

// True when both files are exactly as recorded, the database is in rollback-journal mode and
// no journal lies beside it. Anything missing, unreadable or garbled answers false.
bool UpkeepStillHolds(const DataPaths& paths);

// Removes the record, before anything it describes is written: a start that stops halfway
// leaves no record, so the next start does the whole upkeep.
void ForgetUpkeep(const DataPaths& paths);

// Records both files as they are now, atomically. Files that a record could not vouch for
// (a journal beside the database, a database in WAL mode, whose change counter stays put)
// get none; neither does a folder that cannot take it. Without a record the next start
// does the whole upkeep, which costs time and never data.
void RecordUpkeep(const DataPaths& paths) noexcept;

}  // namespace quorvex
