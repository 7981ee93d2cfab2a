#include "store/BackgroundUpkeep.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "store/DbCheck.h"
#include "store/FileReplace.h"
#include "store/SqliteUri.h"
#include "store/UpkeepRecord.h"

namespace quorvex {

namespace fs = std::filesystem;

namespace {

// Long enough for any commit of the main connection (a full pick's takes seconds), short
// enough that a file held by another program ends the upkeep instead of hanging it.
constexpr int kUpkeepBusyTimeoutMs = 60'000;

std::atomic<int> runningBeside{0};

bool IsNoRoom(int error) {
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

// Copies the database as the source's open read transaction sees it into a new file.
void CopyInto(SQLite::Database& source, const fs::path& copy) {
    SQLite::Database target(SqliteFileUri(copy, "rwc"),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI);
    // A half-written copy is never used (it takes the backup's place only once complete), so
    // it needs no journal of its own; the rename syncs it.
    target.exec("PRAGMA journal_mode = OFF");
    target.exec("PRAGMA synchronous = OFF");
    try {
        SQLite::Backup backup(target, source);
        // All pages in one step: a step that let go of the read lock in between would start
        // the copy again after every commit of the main connection.
        if (backup.executeStep(-1) != SQLITE_DONE)
            throw std::system_error(EBUSY, std::generic_category(), "backup " + copy.string());
    } catch (const SQLite::Exception& failure) {
        const int error = sqlite3_system_errno(target.getHandle());
        if ((failure.getErrorCode() & 0xFF) == SQLITE_FULL || IsNoRoom(error))
            throw std::system_error(IsNoRoom(error) ? error : ENOSPC, std::generic_category(),
                                    "backup " + copy.string());
        throw;
    }
}

void RemoveCopy(const fs::path& copy) noexcept {
    std::error_code ignored;
    fs::remove(copy, ignored);
}

}  // namespace

UpkeepOutcome RunUpkeep(const DataPaths& paths, const UpkeepPhaseHook& atPhase) {
    const auto at = [&](UpkeepPhase phase) {
        if (atPhase) atPhase(phase);
    };
    const fs::path copy = fs::path(paths.backup) += ".partial";
    try {
        // Used on this thread alone, like the main connection on the window's.
        SQLite::Database db(SqliteFileUri(paths.database, "rw"),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
                            kUpkeepBusyTimeoutMs);
        db.exec("BEGIN");
        at(UpkeepPhase::Check);
        CheckOpenLotteryDb(db);
        // Moves whenever another connection commits.
        const int checkedVersion = db.execAndGet("PRAGMA data_version").getInt();
        at(UpkeepPhase::Backup);
        fs::remove(copy);  // left by an upkeep killed before its rename
        CopyInto(db, copy);
        db.exec("COMMIT");

        at(UpkeepPhase::Replace);
        MoveIntoPlace(copy, paths.backup);

        at(UpkeepPhase::Record);
        // Holding a read lock keeps commits out while the files are described.
        db.exec("BEGIN");
        db.execAndGet("SELECT count(*) FROM sqlite_master");
        if (db.execAndGet("PRAGMA data_version").getInt() == checkedVersion) RecordUpkeep(paths);
        db.exec("COMMIT");
        return {};
    } catch (const DamagedDatabase& damage) {
        RemoveCopy(copy);
        return {UpkeepOutcome::Kind::Damaged, damage.what()};
    } catch (const std::system_error& failure) {
        RemoveCopy(copy);
        if (IsNoRoom(failure.code().value())) return {UpkeepOutcome::Kind::NoRoom, failure.what()};
        return {UpkeepOutcome::Kind::Failed, failure.what()};
    } catch (const std::exception& failure) {
        RemoveCopy(copy);
        return {UpkeepOutcome::Kind::Failed, failure.what()};
    }
}

bool UpkeepRunningBeside() {
    return runningBeside.load() > 0;
}

BackgroundUpkeep::BackgroundUpkeep(DataPaths paths, UpkeepPhaseHook atPhase) {
    // Counted before the thread starts, so a write right after this already waits for it.
    ++runningBeside;
    thread_ = std::thread([this, paths = std::move(paths), atPhase = std::move(atPhase)] {
        UpkeepOutcome outcome = RunUpkeep(paths, atPhase);
        const std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
        --runningBeside;
    });
}

BackgroundUpkeep::~BackgroundUpkeep() {
    if (thread_.joinable()) thread_.join();
}

std::optional<UpkeepOutcome> BackgroundUpkeep::Outcome() const {
    const std::lock_guard lock(mutex_);
    return outcome_;
}

UpkeepOutcome BackgroundUpkeep::Wait() {
    if (thread_.joinable()) thread_.join();
    return *Outcome();
}

}  // namespace quorvex
