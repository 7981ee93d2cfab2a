#include "store/BackgroundUpkeep.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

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

// Pages copied between two looks at the abandon flag: a millisecond or so of copying.
constexpr int kPagesPerStep = 256;
// Engine steps of the check between two looks at the abandon flag.
constexpr int kStepsPerLook = 1000;

// The abandon flags of the upkeeps running beside the window, and the connections of the
// upkeeps running with a flag (listed only while open).
std::mutex runningMutex;
std::vector<std::atomic<bool>*> running;
std::vector<std::pair<const std::atomic<bool>*, sqlite3*>> connections;

// Lists an upkeep's connection for the time it is open: sqlite3_interrupt also cuts the page
// check short, which runs as one engine instruction the progress handler does not see.
class ListedConnection {
  public:
    ListedConnection(const std::atomic<bool>* abandon, sqlite3* db) : entry_(abandon, db) {
        const std::lock_guard lock(runningMutex);
        connections.push_back(entry_);
    }
    ~ListedConnection() {
        const std::lock_guard lock(runningMutex);
        std::erase(connections, entry_);
    }
    ListedConnection(const ListedConnection&) = delete;
    ListedConnection& operator=(const ListedConnection&) = delete;

  private:
    std::pair<const std::atomic<bool>*, sqlite3*> entry_;
};

// Thrown where the upkeep looks at its abandon flag and finds it set.
struct Abandoned {};

bool Set(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load();
}

int StopWhenAbandoned(void* flag) {
    return Set(static_cast<const std::atomic<bool>*>(flag)) ? 1 : 0;
}

bool IsNoRoom(int error) {
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

// Copies the database as the source's open read transaction sees it into a new file. The
// source's read transaction is open, so each step of the copy reads the same snapshot: no
// commit can come between them.
void CopyInto(SQLite::Database& source, const fs::path& copy, const std::atomic<bool>* abandon) {
    SQLite::Database target(SqliteFileUri(copy, "rwc"),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI);
    // A half-written copy is never used (it takes the backup's place only once complete), so
    // it needs no journal of its own; the rename syncs it.
    target.exec("PRAGMA journal_mode = OFF");
    target.exec("PRAGMA synchronous = OFF");
    try {
        SQLite::Backup backup(target, source);
        int step = SQLITE_OK;
        while (step == SQLITE_OK) {
            if (Set(abandon)) throw Abandoned{};
            step = backup.executeStep(kPagesPerStep);
        }
        if (step != SQLITE_DONE)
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

// What an upkeep that did not finish tells.
UpkeepOutcome Unfinished(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const DamagedDatabase& damage) {
        return {UpkeepOutcome::Kind::Damaged, damage.what()};
    } catch (const std::system_error& failure) {
        if (IsNoRoom(failure.code().value())) return {UpkeepOutcome::Kind::NoRoom, failure.what()};
        return {UpkeepOutcome::Kind::Failed, failure.what()};
    } catch (const std::exception& failure) {
        return {UpkeepOutcome::Kind::Failed, failure.what()};
    } catch (...) {
        return {UpkeepOutcome::Kind::Failed, {}};
    }
}

}  // namespace

UpkeepOutcome RunUpkeep(const DataPaths& paths, const UpkeepPhaseHook& atPhase,
                        const std::atomic<bool>* abandon) {
    const auto at = [&](UpkeepPhase phase) {
        if (atPhase) atPhase(phase);
    };
    const fs::path copy = fs::path(paths.backup) += ".partial";
    try {
        // Used on this thread alone, like the main connection on the window's.
        SQLite::Database db(SqliteFileUri(paths.database, "rw"),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
                            kUpkeepBusyTimeoutMs);
        // A set flag fails the statement running (SQLITE_INTERRUPT), told apart below.
        if (abandon != nullptr)
            sqlite3_progress_handler(db.getHandle(), kStepsPerLook, StopWhenAbandoned,
                                     const_cast<std::atomic<bool>*>(abandon));
        const ListedConnection listed(abandon, db.getHandle());
        db.exec("BEGIN");
        at(UpkeepPhase::Check);
        CheckOpenLotteryDb(db);
        // Moves whenever another connection commits.
        const int checkedVersion = db.execAndGet("PRAGMA data_version").getInt();
        at(UpkeepPhase::Backup);
        fs::remove(copy);  // left by an upkeep killed before its rename
        CopyInto(db, copy, abandon);
        db.exec("COMMIT");

        at(UpkeepPhase::Replace);
        if (Set(abandon)) throw Abandoned{};
        MoveIntoPlace(copy, paths.backup);

        at(UpkeepPhase::Record);
        if (Set(abandon)) throw Abandoned{};
        // Holding a read lock keeps commits out while the files are described.
        db.exec("BEGIN");
        db.execAndGet("SELECT count(*) FROM sqlite_master");
        if (db.execAndGet("PRAGMA data_version").getInt() == checkedVersion) RecordUpkeep(paths);
        db.exec("COMMIT");
        return {};
    } catch (...) {
        RemoveCopy(copy);
        // A check or copy cut off by the flag fails in whatever way the engine tells it.
        if (Set(abandon)) return {UpkeepOutcome::Kind::Abandoned, {}};
        return Unfinished(std::current_exception());
    }
}

bool UpkeepRunningBeside() {
    const std::lock_guard lock(runningMutex);
    return !running.empty();
}

void AbandonUpkeepsBeside() {
    const std::lock_guard lock(runningMutex);
    for (std::atomic<bool>* abandon : running) abandon->store(true);
    for (const auto& [abandon, db] : connections)
        if (std::find(running.begin(), running.end(), abandon) != running.end())
            sqlite3_interrupt(db);
}

BackgroundUpkeep::BackgroundUpkeep(DataPaths paths, UpkeepPhaseHook atPhase) {
    // Counted before the thread starts, so a write right after this already stops it.
    {
        const std::lock_guard lock(runningMutex);
        running.push_back(&abandon_);
    }
    thread_ = std::thread([this, paths = std::move(paths), atPhase = std::move(atPhase)] {
        UpkeepOutcome outcome = RunUpkeep(paths, atPhase, &abandon_);
        const std::lock_guard lock(mutex_);
        outcome_ = std::move(outcome);
        const std::lock_guard listLock(runningMutex);
        std::erase(running, &abandon_);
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
