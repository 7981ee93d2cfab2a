#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "seams/Dialogs.h"
#include "store/DataPaths.h"

namespace quorvex {

// Thrown by start-up steps that have already told the player why the program must end.
class StartupAbort : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kCompactTempFileName = "Temp_zx.mdb";
inline constexpr std::uint32_t kEngineLockLimit = 143165576;

// Start-up's database file preparation: restores a missing database from its backup (or
// shows missingMessage and throws StartupAbort when the backup is missing too), checks the
// database, refreshes the backup and compacts. A database that fails the check is offered
// the backup in its place (OfferBackupRestore). Other failures throw.
// A database and backup still as the last start that did all this left them (UpkeepRecord)
// are left alone: the backup holds the database as it is.
// With UpkeepTiming::BesideWindow only the tables are checked now, and the check of every
// page with the backup refresh is left to BackgroundUpkeep, unless the file is worth
// compacting: the compaction replaces the file, which only a start before any connection
// is open may do, so such a file gets the whole upkeep now.
enum class UpkeepTiming { BeforeWindow, BesideWindow };
enum class DbPreparation {
    Upkept,        // the database was checked (and the backup refreshed, the file compacted)
    TakenOnTrust,  // the upkeep record still held: the file is taken as that start left it
    Deferred,      // the tables were found whole; BackgroundUpkeep is due
};
DbPreparation PrepareLotteryDbFile(const DataPaths& paths, const std::string& missingMessage,
                                   Dialogs& dialogs,
                                   UpkeepTiming timing = UpkeepTiming::BeforeWindow);

void SetEngineLockLimit(std::uint32_t limit);

// What became of the upkeep of a sound database.
enum class Maintenance {
    Done,
    NoRoom,  // a disk had no room for a copy: the backup and the database stay as they were
};

// Told once at a start whose upkeep did not fit: the database itself is sound.
inline constexpr const char* kNoRoomForUpkeep =
    "数据文件夹或临时文件夹所在的磁盘空间不足,本次启动没有刷新备份,也没有压缩数据库"
    "(数据库完好,备份保持原样)。请腾出磁盘空间。";

// Checks the file at path (CheckLotteryDb, which throws DamagedDatabase before anything is
// written), refreshes the backup from it when asked, then compacts the file through
// Temp_zx.mdb in PrivateTempDirectory(). Does nothing when path does not exist.
Maintenance CompactLotteryDb(const std::filesystem::path& path, bool refreshBackup,
                             const std::filesystem::path& backupPath);

// The close of a session that left the file at least half free (a full pick generated and
// mostly filtered away) does the start's whole upkeep once its connections are closed and
// before it lets the folder go: the compaction may replace the file only while no connection
// is open, which a start beside the window never finds. The next start then takes the files
// on trust. A file that fails the check, or an upkeep that fails or finds no room, is left
// without a record to the next start, which finds it as before. A kill at any moment leaves
// what a start's upkeep killed at that moment leaves.
void UpkeepAtClose(const DataPaths& paths) noexcept;

// The system's temporary directory with a trailing separator, or empty text. Shared with
// other users: files go into PrivateTempDirectory() inside it, never here directly.
std::string GetTempDirectory();

}  // namespace quorvex
