#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "BenchSupport.h"
#include "history/HistoryContext.h"
#include "history/SaveDraw.h"
#include "store/DeliveredSchema.h"
#include "store/Settings.h"

namespace quorvex::bench {

// A data folder whose history holds 5,000 draws with their statistics, as the start-up
// figures are measured on.
inline constexpr int kStoredDraws = 5'000;
inline constexpr IssueNo kFirstStoredIssue = 2'000'001;

// Saves the draws with SaveDraw inside one transaction: the same rows and statistics the
// entry row would store, without a disk sync per draw.
inline void SaveHistory(const std::filesystem::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READWRITE);
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    NumberZones zones;
    LoadNumberZones(db, zones);
    NoYield yield;
    NoHistoryGrid grid;
    HistoryContext context{db, recentDraws, caiPiao, zones, yield, grid};

    std::mt19937 random(42);
    SQLite::Transaction transaction(db);
    for (IssueNo issue = kFirstStoredIssue; issue < kFirstStoredIssue + kStoredDraws; ++issue)
        if (!SaveDraw(context, issue, RandomDraw(random)))
            throw std::runtime_error("draw not saved");
    transaction.commit();
}

// The folder the benchmarks keep their built databases in between runs.
inline std::filesystem::path BenchCacheFolder() {
    return std::filesystem::temp_directory_path() / "quorvex-bench-startup";
}

// The history is saved draw by draw, which takes a while, so it is built once and kept in
// BenchCacheFolder().
inline std::filesystem::path CachedHistoryDatabase() {
    namespace fs = std::filesystem;
    const fs::path cache = BenchCacheFolder();
    const fs::path cached = cache / Settings{}.dbFileName;
    if (!fs::exists(cached)) {
        fs::create_directories(cache);
        const fs::path building = cache / "building.db";
        fs::remove(building);
        CreateDeliveredDatabase(building);
        SaveHistory(building);
        fs::rename(building, cached);  // only a complete history is ever reused
    }
    return cached;
}

// The data folder name, made afresh in BenchCacheFolder() around a copy of database.
inline std::filesystem::path DataFolderWith(const std::filesystem::path& database,
                                            const std::string& name) {
    namespace fs = std::filesystem;
    const Settings settings;
    const fs::path folder = BenchCacheFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(database, folder / settings.dbFileName);
    WriteSettings(settings, folder / kSettingsFileName);
    return folder;
}

inline std::filesystem::path DataFolderWithHistory(const std::string& name) {
    return DataFolderWith(CachedHistoryDatabase(), name);
}

}  // namespace quorvex::bench
