/*
 * Opens a data folder for one command in a fixed order. It notes whether the folder is new, loads
 * the settings, derives the paths and takes the folder lock, then sets up a new folder. Next it
 * checks that the database file exists, opens it read-write and loads the number zones. Every
 * failure along the way leaves as CommandFailure with an exit code and a message, so the caller
 * handles a single exception type. The lock and the connection are held in members for the
 * session's life.
 */
#include "cli/Session.h"

#include <sqlite3.h>

#include <exception>
#include <string>

#include "cli/CommandFailure.h"
#include "store/Connections.h"
#include "store/DataFolder.h"
#include "store/DataFolderLock.h"
#include "store/ReadOnlyData.h"

namespace quorvex::cli {
namespace {

std::string Quoted(const std::filesystem::path& file) {
    return "“" + file.string() + "”";
}

}  // namespace

Session::Session(const std::filesystem::path& folder, bool json) : json_(json) {
    // Decided before the lock file is written into the folder.
    const bool newFolder = IsNewDataFolder(folder);
    settings_ = LoadSettings(folder / kSettingsFileName);
    paths_ = DataPaths::In(folder, settings_);
    try {
        lock_ = LockDataFolder(paths_);
        // A null lock means the folder is held elsewhere; the command exits with kExitFolderInUse
        // and the settings' message.
        if (!lock_) throw CommandFailure(kExitFolderInUse, settings_.singleInstanceMessage);
        if (newFolder) InitialiseNewDataFolder(paths_, settings_);
    } catch (const ReadOnlyData& refused) {
        throw CommandFailure(kExitFailed, refused.what());
    } catch (const CommandFailure&) {
        throw;
    } catch (const std::exception& failure) {
        throw CommandFailure(kExitFailed,
                             "数据文件夹" + Quoted(folder) + "无法使用：" + failure.what());
    }
    // The window restores a lost database from its backup as it starts; nothing here copies.
    if (!std::filesystem::exists(paths_.database)) {
        // With a backup present, the player is told to start the window once. Otherwise the
        // settings' own message for a missing database is used.
        throw CommandFailure(kExitFailed, std::filesystem::exists(paths_.backup)
                                              ? "找不到数据文件" + Quoted(paths_.database) +
                                                    "。启动一次 quorvex 即可从备份文件恢复。"
                                              : settings_.missingDatabaseMessage);
    }
    try {
        db_ = OpenMainConnection(BuildDbConnectionString(paths_));
        // The engine opens a file it may not write read-only without a word.
        if (sqlite3_db_readonly(db_->getHandle(), "main") == 1) ThrowReadOnlyFile(paths_.database);
        // The zones are read only once the connection is known to be writable.
        LoadNumberZones(*db_, zones);
    } catch (const ReadOnlyData& refused) {
        throw CommandFailure(kExitFailed, refused.what());
    } catch (const std::exception& failure) {
        throw CommandFailure(kExitFailed,
                             "数据文件" + Quoted(paths_.database) + "无法打开：" + failure.what());
    }
}

Session::~Session() = default;

}  // namespace quorvex::cli
