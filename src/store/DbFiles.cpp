#include "store/DbFiles.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <system_error>

#include "store/BackupRestore.h"
#include "store/DbCheck.h"
#include "store/FileReplace.h"
#include "store/PrivateTempDirectory.h"
#include "store/SqliteUri.h"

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

void VacuumInto(const fs::path& database, const fs::path& compacted) {
    SQLite::Database db(SqliteFileUri(database, "rw"), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
    SQLite::Statement vacuum(db, "VACUUM INTO ?");
    vacuum.bind(1, SqliteFileUri(compacted, "rwc"));
    vacuum.exec();
}

}  // namespace

void PrepareLotteryDbFile(const DataPaths& paths, const std::string& missingMessage,
                          Dialogs& dialogs) {
    if (!fs::exists(paths.database)) {
        if (!fs::exists(paths.backup)) {
            dialogs.ShowMessage(missingMessage, MessageIcon::Error);
            throw StartupAbort(missingMessage);
        }
        RemoveLeftoverJournals(paths.database);
        ReplaceFileAtomically(paths.backup, paths.database);
    }
    SetEngineLockLimit(kEngineLockLimit);
    try {
        CompactLotteryDb(paths.database, true, paths.backup);
    } catch (const DamagedDatabase& damage) {
        OfferBackupRestore(paths, damage.what(), dialogs);
        CompactLotteryDb(paths.database, true, paths.backup);
    }
}

// SQLite locks whole files, never rows, so there is no per-file lock count to raise.
void SetEngineLockLimit(std::uint32_t) {}

void CompactLotteryDb(const fs::path& path, bool refreshBackup, const fs::path& backupPath) {
    if (!fs::exists(path)) return;

    // Checked before anything is copied: the backup is the only way back from a damaged file.
    const DbPageUsage usage = CheckLotteryDb(path, DbAccess::ReadWrite);
    if (refreshBackup) ReplaceFileAtomically(path, backupPath);

    // A compaction killed or failed earlier may have left its copy and the copy's journal.
    const fs::path temp = PrivateTempDirectory() / kCompactTempFileName;
    fs::remove(temp);
    RemoveLeftoverJournals(temp);
    if (!usage.WorthCompacting()) return;

    try {
        VacuumInto(path, temp);
        ReplaceFileAtomically(temp, path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    fs::remove(temp);
}

std::string GetTempDirectory() {
    std::error_code error;
    std::string folder = fs::temp_directory_path(error).string();
    if (error || folder.empty()) return {};
    if (folder.back() != fs::path::preferred_separator) folder += fs::path::preferred_separator;
    return folder;
}

}  // namespace quorvex
