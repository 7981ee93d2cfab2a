// Start-up to a shown main window, and the history grid re-reading its draws, on a data
// folder whose history holds 5,000 draws with their statistics. Runs on the offscreen
// platform, so it needs no display.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>

#include "BenchHistoryFolder.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "seams/Dialogs.h"
#include "ui/AppFont.h"
#include "ui/ShellOpener.h"
#include "ui/Startup.h"
#include "ui/history/HistoryGrid.h"
#include "ui/history/HistoryPage.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvex;

using bench::CountingDialogs;
using bench::DataFolderWithHistory;
using bench::kStoredDraws;
using bench::NoShell;

void BM_StartupToShownWindow(benchmark::State& state) {
    const fs::path folder = DataFolderWithHistory("data");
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
    const fs::path folder = DataFolderWithHistory("data");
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
