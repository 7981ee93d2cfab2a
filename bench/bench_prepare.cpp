// Start-up's database file preparation on a database holding the full pick (all 6,724,520
// tickets of 35 choose 7): with nothing to reclaim it must stay well under 2 s. Every start
// checks the database before its backup is refreshed; BM_CheckPragma compares the two checks
// SQLite offers on that file.
//
// The full-pick database takes several seconds to build, so it is built once and kept in
// the temporary directory (quorvex-bench-prepare/) for later runs.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "BenchTickets.h"
#include "store/DataPaths.h"
#include "store/DbFiles.h"
#include "store/DeliveredSchema.h"
#include "store/FileReplace.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvex;

const fs::path kCacheFolder = fs::temp_directory_path() / "quorvex-bench-prepare";

void BuildFullPick(const fs::path& file) {
    CreateDeliveredDatabase(file);
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(
        db,
        "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,号码6,"
        "号码7,过滤标记,缩水标记,精选标记) VALUES (?,?,2024001,?,?,?,?,?,?,?,0,0,0)");
    std::array<int, 7> n{1, 2, 3, 4, 5, 6, 7};
    int row = 0;
    do {
        ++row;
        insert.bind(1, row);
        insert.bind(2, row);
        for (int i = 0; i < 7; ++i) insert.bind(3 + i, n[i]);
        insert.exec();
        insert.reset();
    } while (bench::NextTicket(n));
    transaction.commit();
}

// The full pick with deletedPercent of its tickets deleted, their pages left free.
fs::path CachedDatabase(int deletedPercent) {
    const fs::path file = kCacheFolder / ("full-pick-" + std::to_string(deletedPercent) + ".db");
    if (fs::exists(file)) return file;

    fs::create_directories(kCacheFolder);
    fs::path building = file;
    building += ".building";
    fs::remove(building);
    if (deletedPercent == 0) {
        BuildFullPick(building);
    } else {
        fs::copy_file(CachedDatabase(0), building);
        SQLite::Database db(building, SQLite::OPEN_READWRITE);
        SQLite::Statement remove(db, "DELETE FROM 日志表 WHERE ID > ?");
        remove.bind(1, static_cast<std::int64_t>(6724520) * (100 - deletedPercent) / 100);
        remove.exec();
    }
    fs::rename(building, file);
    return file;
}

void BM_PrepareLotteryDbFile(benchmark::State& state) {
    const int deletedPercent = static_cast<int>(state.range(0));
    const fs::path source = CachedDatabase(deletedPercent);
    const fs::path work = kCacheFolder / "work";
    fs::create_directories(work);
    const DataPaths paths = DataPaths::In(work, Settings{});
    bench::CountingDialogs dialogs;

    for (auto _ : state) {
        // A database file at rest is on disk, not in dirty pages still waiting to be written.
        ReplaceFileAtomically(source, paths.database);
        const auto start = std::chrono::steady_clock::now();
        PrepareLotteryDbFile(paths, "", dialogs);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["source_MB"] = static_cast<double>(fs::file_size(source)) / 1e6;
    state.counters["after_MB"] = static_cast<double>(fs::file_size(paths.database)) / 1e6;
    fs::remove_all(work);
}
BENCHMARK(BM_PrepareLotteryDbFile)
    ->ArgName("deleted%")
    ->Arg(0)
    ->Arg(45)  // just too little free to compact
    ->Arg(55)  // just enough
    ->Arg(90)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_CheckPragma(benchmark::State& state) {
    const bool integrity = state.range(0) == 1;
    const char* pragma = integrity ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)";
    const fs::path source = CachedDatabase(0);
    for (auto _ : state) {
        SQLite::Database db(source, SQLite::OPEN_READONLY);
        if (db.execAndGet(pragma).getString() != "ok") state.SkipWithError("check failed");
    }
    state.SetLabel(integrity ? "integrity_check" : "quick_check");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(source)) / 1e6;
}
BENCHMARK(BM_CheckPragma)
    ->ArgName("integrity")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Compaction's Temp_zx.mdb goes beside the cached files, never into a running program's.
    fs::create_directories(kCacheFolder / "tmp");
    setenv("TMPDIR", (kCacheFolder / "tmp").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
