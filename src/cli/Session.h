#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>

#include "model/CaiPiao.h"
#include "model/HistoryWindow.h"
#include "model/NumberZones.h"
#include "store/DataFolderLock.h"
#include "store/DataPaths.h"
#include "store/Settings.h"

namespace quorvex::cli {

// The data folder as a command works on it: taken with the window's single-instance lock,
// so neither program works on a folder the other holds, and the database opened read-write
// with the window's connection set-up. None of the window's start-up upkeep runs (backup
// refresh, compaction, the scratch distribution database): a command starts at once and
// leaves the files as they are but for what it changes. A new folder is set up as the window
// sets it up. Throws CommandFailure when the folder cannot be used.
class Session {
  public:
    Session(const std::filesystem::path& folder, bool json);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SQLite::Database& Db() { return *db_; }
    const Settings& AppSettings() const { return settings_; }
    const DataPaths& Paths() const { return paths_; }
    // Whether the command prints one JSON document instead of readable lines.
    bool JsonOutput() const { return json_; }

    // The state the window owns for its pages, here for one command.
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    NumberZones zones;

  private:
    bool json_;
    Settings settings_;
    DataPaths paths_;
    std::unique_ptr<DataFolderLock> lock_;
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace quorvex::cli
