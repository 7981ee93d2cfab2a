#include "store/DbFiles.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

#include <cerrno>
#include <system_error>

#include "store/BackupRestore.h"
#include "store/DbCheck.h"
#include "store/FileReplace.h"
#include "store/PrivateTempDirectory.h"
#include "store/SqliteUri.h"
#include "store/UpkeepRecord.h"

namespace quorvex {

namespace fs = std::filesystem;

namespace {

// A journal beside a missing database belongs to the lost file: rolled back into the
// restored backup it would overwrite the backup's pages with the lost file's.
void RemoveLeftoverJournals(const fs::path& database) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path journal = database;
        journal += suffix;
        fs::remove(journal);
    }
}

// A disk that cannot take the copy: full, a size limit, a quota.
bool IsNoRoom(int error) {
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

void VacuumInto(const fs::path& database, const fs::path& compacted) {
    SQLite::Database db(SqliteFileUri(database, "rw"), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
    SQLite::Statement vacuum(db, "VACUUM INTO ?");
    vacuum.bind(1, SqliteFileUri(compacted, "rwc"));
    try {
        vacuum.exec();
    } catch (const SQLite::Exception& failure) {
        // The engine names a write the disk refused by the error the system gave it.
        const int error = sqlite3_system_errno(db.getHandle());
        if (failure.getErrorCode() == SQLITE_FULL || IsNoRoom(error))
            throw std::system_error(IsNoRoom(error) ? error : ENOSPC, std::generic_category(),
                                    "VACUUM INTO " + compacted.string());
        throw;
    }
}

}  // namespace

DbPreparation PrepareLotteryDbFile(const DataPaths& paths, const std::string& missingMessage,
                                   Dialogs& dialogs, UpkeepTiming timing) {
    // The check, the copy and the compaction of a file that has not changed since the start
    // that last did them would find and make what that start did: on the full pick, seconds
    // of every start.
    if (UpkeepStillHolds(paths)) {
        SetEngineLockLimit(kEngineLockLimit);
        return DbPreparation::TakenOnTrust;
    }
    ForgetUpkeep(paths);
    if (!fs::exists(paths.database)) {
        if (!fs::exists(paths.backup)) {
            dialogs.ShowMessage(missingMessage, MessageIcon::Error);
            throw StartupAbort(missingMessage);
        }
        RemoveLeftoverJournals(paths.database);
        ReplaceFileAtomically(paths.backup, paths.database);
    }
    SetEngineLockLimit(kEngineLockLimit);
    Maintenance done = Maintenance::Done;
    try {
        // A file whose tables are whole and that is not worth compacting is used at once.
        if (timing == UpkeepTiming::BesideWindow &&
            !CheckLotteryDb(paths.database, DbAccess::ReadWrite, DbCheckDepth::Tables)
                 .WorthCompacting())
            return DbPreparation::Deferred;
        done = CompactLotteryDb(paths.database, true, paths.backup);
    } catch (const DamagedDatabase& damage) {
        OfferBackupRestore(paths, damage.what(), dialogs);
        done = CompactLotteryDb(paths.database, true, paths.backup);
    }
    // The database is sound; only its upkeep waits for room, and the next start tries again.
    if (done == Maintenance::NoRoom) {
        dialogs.ShowMessage(kNoRoomForUpkeep, MessageIcon::Warning);
        return DbPreparation::Upkept;
    }
    RecordUpkeep(paths);
    return DbPreparation::Upkept;
}

// SQLite locks whole files, never rows, so there is no per-file lock count to raise.
void SetEngineLockLimit(std::uint32_t) {}

Maintenance CompactLotteryDb(const fs::path& path, bool refreshBackup, const fs::path& backupPath) {
    if (!fs::exists(path)) return Maintenance::Done;

    // Checked before anything is copied: the backup is the only way back from a damaged file.
    const DbPageUsage usage = CheckLotteryDb(path, DbAccess::ReadWrite);
    // Each copy replaces its target only once complete, so a disk without room for one leaves
    // the backup and the database as they were.
    try {
        if (refreshBackup) ReplaceFileAtomically(path, backupPath);
    } catch (const std::system_error& failure) {
        if (!IsNoRoom(failure.code().value())) throw;
        return Maintenance::NoRoom;
    }

    // A compaction killed or failed earlier may have left its copy and the copy's journal.
    const fs::path temp = PrivateTempDirectory() / kCompactTempFileName;
    fs::remove(temp);
    RemoveLeftoverJournals(temp);
    if (!usage.WorthCompacting()) return Maintenance::Done;

    try {
        VacuumInto(path, temp);
        ReplaceFileAtomically(temp, path);
    } catch (const std::exception& failure) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            fs::remove(fs::path(temp) += suffix, ignored);
        const auto* system = dynamic_cast<const std::system_error*>(&failure);
        if (system != nullptr && IsNoRoom(system->code().value())) return Maintenance::NoRoom;
        throw;
    }
    fs::remove(temp);
    return Maintenance::Done;
}

void UpkeepAtClose(const DataPaths& paths) noexcept {
    try {
        if (!CheckLotteryDb(paths.database, DbAccess::ReadWrite, DbCheckDepth::Tables)
                 .WorthCompacting())
            return;
        ForgetUpkeep(paths);
        if (CompactLotteryDb(paths.database, true, paths.backup) == Maintenance::Done)
            RecordUpkeep(paths);
    } catch (...) {
        // Nothing recorded: the next start does the upkeep and tells what it finds.
    }
}

std::string GetTempDirectory() {
    std::error_code error;
    std::string folder = fs::temp_directory_path(error).string();
    if (error || folder.empty()) return {};
    if (folder.back() != fs::path::preferred_separator) folder += fs::path::preferred_separator;
    return folder;
}

}  // namespace quorvex
