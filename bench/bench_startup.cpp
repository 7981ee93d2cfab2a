// Start-up to a shown main window, and the history grid re-reading its draws, on a data
// folder whose history holds 5,000 draws with their statistics. Runs on the offscreen
// platform, so it needs no display.
//
// The history is saved draw by draw as the program does, which takes a while, so the
// folder is built once and kept in the temporary directory (quorvex-bench-startup/).

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "BenchWindow.h"
#include "history/HistoryContext.h"
#include "history/SaveDraw.h"
#include "seams/Dialogs.h"
#include "store/DeliveredSchema.h"
#include "store/Settings.h"
#include "ui/AppFont.h"
#include "ui/ShellOpener.h"
#include "ui/Startup.h"
#include "ui/history/HistoryGrid.h"
#include "ui/history/HistoryPage.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvex;

constexpr int kStoredDraws = 5'000;
constexpr IssueNo kFirstIssue = 2'000'001;
const fs::path kCacheFolder = fs::temp_directory_path() / "quorvex-bench-startup";

using bench::CountingDialogs;
using bench::NoShell;
using bench::RandomDraw;

// Saves the draws with SaveDraw inside one transaction: the same rows and statistics the
// entry row would store, without a disk sync per draw.
void SaveHistory(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READWRITE);
    HistoryWindow window;
    CaiPiao caiPiao;
    NumberZones zones;
    LoadNumberZones(db, zones);
    NoYield yield;
    NoHistoryGrid grid;
    HistoryContext context{db, window, caiPiao, zones, yield, grid};

    std::mt19937 random(42);
    SQLite::Transaction transaction(db);
    for (IssueNo issue = kFirstIssue; issue < kFirstIssue + kStoredDraws; ++issue)
        if (!SaveDraw(context, issue, RandomDraw(random)))
            throw std::runtime_error("draw not saved");
    transaction.commit();
}

// A data folder with the history, made from the cached copy (built on first use).
fs::path DataFolderWithHistory() {
    const Settings settings;
    const fs::path cached = kCacheFolder / settings.dbFileName;
    if (!fs::exists(cached)) {
        fs::create_directories(kCacheFolder);
        const fs::path building = kCacheFolder / "building.db";
        fs::remove(building);
        CreateDeliveredDatabase(building);
        SaveHistory(building);
        fs::rename(building, cached);  // only a complete history is ever reused
    }
    const fs::path folder = kCacheFolder / "data";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(cached, folder / settings.dbFileName);
    WriteSettings(settings, folder / kSettingsFileName);
    return folder;
}

void BM_StartupToShownWindow(benchmark::State& state) {
    const fs::path folder = DataFolderWithHistory();
    CountingDialogs dialogs;
    NoShell shell;
    for (auto _ : state) {
        std::unique_ptr<frmMain> window = StartQuorvex(folder, dialogs, shell);
        state.PauseTiming();
        if (!window || !window->isVisible() || dialogs.shown != 0) {
            state.SkipWithError("the window did not start cleanly");
            break;
        }
        if (window->historyPage()->Grid()->model()->rowCount() != kStoredDraws)
            state.SkipWithError("the grid does not show the history");
        window->close();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

// Arg: the grid mode (0 chart, 1 record).
void BM_ShowHistoryGrid(benchmark::State& state) {
    const fs::path folder = DataFolderWithHistory();
    CountingDialogs dialogs;
    std::unique_ptr<frmMain> window = bench::StartBenchWindow(state, folder, dialogs);
    if (!window) return;
    const auto mode = static_cast<HistoryGridMode>(state.range(0));
    HistoryPage& page = *window->historyPage();
    for (auto _ : state) page.ShowHistoryGrid(mode);
    if (page.Grid()->model()->rowCount() != kStoredDraws)
        state.SkipWithError("the grid does not show the history");
    state.SetItemsProcessed(state.iterations() * kStoredDraws);
    window->close();
}
BENCHMARK(BM_ShowHistoryGrid)->ArgName("mode")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseSongTiFont();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
