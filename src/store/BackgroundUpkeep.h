#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "store/DataPaths.h"

namespace quorvex {

// The database's upkeep run beside the window, once the start has found the file's tables
// whole (DbCheckDepth::Tables) and forgotten the last upkeep record. On a connection of its
// own, inside one read transaction, it checks every page and copies the database, page by
// page with SQLite's online backup, into a sibling of the backup; the copy takes the backup's
// place by a rename once complete and on the disk; and the record is written only if nothing
// was committed to the database since the copy. The main connection's writes meanwhile wait
// at their commit for the read transaction to end (its busy timeout), so the copy is a
// consistent state of the file and the file the check read. A commit of the main connection
// that would have to wait for that read stops the upkeep instead (AbandonUpkeepsBeside): it
// lets go of its read within milliseconds, leaves the backup as it was and records nothing,
// and the window starts it again once no step runs.
// Compaction is no part of it: replacing the file under open connections would lose their
// writes, so a file worth compacting gets the whole upkeep before the window (DbFiles.h).
// A kill at any moment leaves the database untouched (only read), the backup whole (old or
// new), and no record, so the next start runs the upkeep again.

enum class UpkeepPhase { Check, Backup, Replace, Record };

struct UpkeepOutcome {
    enum class Kind {
        Done,
        Damaged,  // the check failed; the backup is untouched
        NoRoom,   // the disk had no room for the copy; the backup is untouched
        Failed,   // anything else (a read error, a lock held too long); the backup is untouched
        Abandoned,  // stopped for a write of the main connection; nothing recorded, backup whole
    };
    Kind kind = Kind::Done;
    std::string detail;  // Damaged: what is wrong, as DamagedDatabase says it; Failed: the error
};

// Called as each phase begins, on the upkeep's thread; tests stop the upkeep there.
using UpkeepPhaseHook = std::function<void(UpkeepPhase)>;

// The whole upkeep on the calling thread. Once abandon is set (from any thread) it ends with
// Abandoned at its next look: every thousand engine steps of the check and every few hundred
// pages of the copy; the backup is replaced only by a finished copy.
UpkeepOutcome RunUpkeep(const DataPaths& paths, const UpkeepPhaseHook& atPhase = {},
                        const std::atomic<bool>* abandon = nullptr);

// True while a BackgroundUpkeep of this process runs. The main connection's busy handler then
// asks it to stop (AbandonUpkeepsBeside) and waits the few milliseconds until its read ends,
// instead of failing a commit after its usual time-out.
bool UpkeepRunningBeside();
void AbandonUpkeepsBeside();

// RunUpkeep on a thread of its own, started by the constructor.
class BackgroundUpkeep {
  public:
    explicit BackgroundUpkeep(DataPaths paths, UpkeepPhaseHook atPhase = {});
    // Waits for the upkeep to end: it is never cut off between its copy and its rename.
    ~BackgroundUpkeep();
    BackgroundUpkeep(const BackgroundUpkeep&) = delete;
    BackgroundUpkeep& operator=(const BackgroundUpkeep&) = delete;

    // nullopt while it runs.
    std::optional<UpkeepOutcome> Outcome() const;
    UpkeepOutcome Wait();

  private:
    mutable std::mutex mutex_;
    std::optional<UpkeepOutcome> outcome_;
    std::atomic<bool> abandon_{false};
    std::thread thread_;
};

}  // namespace quorvex
