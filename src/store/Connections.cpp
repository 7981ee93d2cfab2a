#include "store/Connections.h"

#include <sqlite3.h>

#include "store/BackgroundUpkeep.h"
#include "store/PumpingVfs.h"
#include "store/SqliteUri.h"

namespace quorvex {

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyPauseMs = 10;

// As a busy time-out of kBusyTimeoutMs, except that the upkeep beside the window gives way:
// asked to stop, it lets its read lock go within milliseconds, and the lock is waited for
// until then however long that takes.
int WaitWhileBusy(void*, int tries) {
    if (UpkeepRunningBeside()) {
        AbandonUpkeepsBeside();
        sqlite3_sleep(1);
        return 1;
    }
    if (tries * kBusyPauseMs >= kBusyTimeoutMs) return 0;
    sqlite3_sleep(kBusyPauseMs);
    return 1;
}

// The engine's memory statistics take a process-wide lock on every allocation, which in a
// process with other threads costs a few percent of every long step; nothing reads them.
// Set before the engine starts, which is at the first connection, after static set-up.
[[maybe_unused]] const bool kMemoryStatisticsOff =
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

}  // namespace

std::string BuildDbConnectionString(const DataPaths& paths) {
    return SqliteFileUri(paths.database, "rw");
}

// The default rollback journal is kept: WAL made the bulk insert of the full pick slower.
// A connection is only ever used from the thread that opened it, so it goes without the
// engine's per-connection mutex: in a process with other threads (the window's) taking it
// for every call cost a quarter of the generation's time.
std::unique_ptr<SQLite::Database> OpenMainConnection(const std::string& connectionString) {
    auto db = std::make_unique<SQLite::Database>(
        connectionString, SQLite::OPEN_READWRITE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
        kBusyTimeoutMs, PumpingVfsName());
    sqlite3_busy_handler(db->getHandle(), WaitWhileBusy, nullptr);
    // SQLite reads the file lazily; reading the schema now makes a damaged file fail here.
    db->execAndGet("SELECT count(*) FROM sqlite_master");
    return db;
}

void CloseDataConnections(DataConnections& connections) noexcept {
    try {
        connections.distribution.reset();
    } catch (...) {
    }
    try {
        connections.main.reset();
    } catch (...) {
    }
}

}  // namespace quorvex
