#include "store/DbPageUsage.h"

#include <SQLiteCpp/Database.h>

#include "store/SqliteUri.h"

namespace quorvex {

// SQLite reuses free pages for later tickets, so free space costs only disk, while
// compacting costs in proportion to the data kept. On the full pick (240 MB) a start that
// only refreshes the backup takes 0.3-0.7 s, VACUUM INTO alone 1.6 s. Compacting once half
// the file is free keeps the file within twice its data and never copies more than it
// reclaims: a start that compacts the full pick with 55% free takes 1.6-1.7 s.
bool DbPageUsage::WorthCompacting() const {
    return freePages > 0 && freePages * 2 >= pageCount;
}

DbPageUsage ReadPageUsage(const std::filesystem::path& databaseFile) {
    SQLite::Database db(SqliteFileUri(databaseFile, "rw"),
                        SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
    db.execAndGet("SELECT count(*) FROM sqlite_master");
    DbPageUsage usage;
    usage.pageCount = db.execAndGet("PRAGMA page_count").getInt64();
    usage.freePages = db.execAndGet("PRAGMA freelist_count").getInt64();
    return usage;
}

}  // namespace quorvex
