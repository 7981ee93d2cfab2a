// Start-up to a shown main window, and the history grid re-reading its draws, on a data
// folder whose history holds 5,000 draws with their statistics. Runs on the offscreen
// platform, so it needs no display.
//
// BM_StartupWithTicketsKept starts the same folder with an empty ticket table and with the
// full pick kept in 日志表 (6,724,520 tickets, a 241 MB file), in the same run: a start on a
// database unchanged since the previous start, and a start after a ticket was added (a
// session that changed the tickets). The time is to the shown window; the check of every page
// and the backup refresh that a changed database gets run beside the window afterwards, and
// the counter upkeep_s is how long they ran on after the window showed (0 when none ran).
//
// BM_StartupAfterFilteringTheFullPick is the usual session: the full pick generated, then
// filtered down to a tenth of a percent, the file left almost all free. Arg closed: the
// session ends by closing the window (1; the close compacts and refreshes the backup, close_s)
// or the program ends without a close (0, as a kill: the next start finds the file half free
// and does the whole upkeep before its window, as every start after that session did before).
//
// BM_WriteDuringUpkeep: a write of one ticket committed by the window's connection at once
// after a start that left the check and the backup of the changed full pick to run beside
// the window: the time is how long the window's thread waited for the commit (the upkeep
// gives way and starts again afterwards; upkeep_s is until it has finished).
//
// The history and the database with the full pick are built once and kept in the temporary
// directory (quorvex-bench-startup/).

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

#include <QApplication>

#include <QLabel>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "BenchHistoryFolder.h"
#include "BenchSupport.h"
#include "BenchTickets.h"
#include "BenchWindow.h"
#include "seams/Dialogs.h"
#include "store/Settings.h"
#include "ui/AppFont.h"
#include "ui/ShellOpener.h"
#include "ui/Startup.h"
#include "ui/history/HistoryGrid.h"
#include "ui/history/HistoryPage.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvex;

constexpr IssueNo kComingIssue = bench::kFirstStoredIssue + bench::kStoredDraws;
constexpr int kFullPick = 6'724'520;

using bench::CountingDialogs;
using bench::DataFolderWith;
using bench::DataFolderWithHistory;
using bench::kStoredDraws;
using bench::NoShell;

// Writes every ticket of the full pick for the coming issue, as "初始化..." does.
void KeepFullPick(const fs::path& database) {
    SQLite::Database db(database, SQLite::OPEN_READWRITE);
    bench::InsertFullPick(db, kComingIssue);
}

// The cached database with the history, with the full pick kept when asked (built on first
// use from the history's).
fs::path CachedDatabase(bool fullPick) {
    const fs::path history = bench::CachedHistoryDatabase();
    if (!fullPick) return history;
    const fs::path cached = bench::BenchCacheFolder() / "full-pick.db";
    if (fs::exists(cached)) return cached;
    const fs::path building = bench::BenchCacheFolder() / "building-full-pick.db";
    fs::remove(building);
    fs::copy_file(history, building);
    KeepFullPick(building);
    fs::rename(building, cached);  // only a complete database is ever reused
    return cached;
}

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
        if (window->HistoryTab()->Grid()->model()->rowCount() != kStoredDraws)
            state.SkipWithError("the grid does not show the history");
        window->close();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

// The window as the program starts it on folder; nullptr after telling the benchmark when it
// did not start cleanly.
std::unique_ptr<frmMain> StartCleanly(const fs::path& folder, benchmark::State& state) {
    CountingDialogs dialogs;
    NoShell shell;
    std::unique_ptr<frmMain> window = StartQuorvex(folder, dialogs, shell);
    if (window && window->isVisible() && dialogs.shown == 0) return window;
    state.SkipWithError("the window did not start cleanly");
    return nullptr;
}

// Seconds until the upkeep beside the window has ended and the window has taken its outcome,
// the event loop running meanwhile as the player's would.
double UpkeepAfterShowing(const frmMain& window) {
    const auto begun = std::chrono::steady_clock::now();
    while (window.UpkeepLine() != nullptr && window.UpkeepLine()->isVisible()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
}

void Close(std::unique_ptr<frmMain> window) {
    window->close();
    window.reset();
    QApplication::processEvents();
}

void AddTicketOn(SQLite::Database& db, int id) {
    SQLite::Statement insert(db,
                             "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                             "号码6,号码7,过滤标记,缩水标记,精选标记) "
                             "VALUES (?,?,?,1,2,3,4,5,6,7,0,0,0)");
    insert.bind(1, id);
    insert.bind(2, id);
    insert.bind(3, kComingIssue);
    insert.exec();
}

// A change between two starts, as a session that stores a ticket makes.
void AddTicket(const fs::path& database, int id) {
    SQLite::Database db(database, SQLite::OPEN_READWRITE);
    AddTicketOn(db, id);
}

// The timed start of the window on folder; then, untimed, its upkeep waited out and the window
// closed. The upkeep's seconds after the window showed, or nullopt (timing left paused) when
// the window did not start.
std::optional<double> TimedStart(const fs::path& folder, benchmark::State& state) {
    std::unique_ptr<frmMain> window = StartCleanly(folder, state);
    state.PauseTiming();
    if (!window) return std::nullopt;
    const double upkeep = UpkeepAfterShowing(*window);
    Close(std::move(window));
    state.ResumeTiming();
    return upkeep;
}

// Args: the tickets kept in 日志表 (0 or the full pick), and whether a ticket is added before
// each start (1) or the database is left as the previous start left it (0). The first start
// after the copy, which checks the database and makes its backup, is not timed.
void BM_StartupWithTicketsKept(benchmark::State& state) {
    const bool fullPick = state.range(0) != 0;
    const bool changed = state.range(1) != 0;
    const fs::path folder =
        DataFolderWith(CachedDatabase(fullPick), fullPick ? "data-full-pick" : "data-no-tickets");
    const fs::path database = folder / Settings{}.dbFileName;
    std::unique_ptr<frmMain> first = StartCleanly(folder, state);
    if (!first) return;
    Close(std::move(first));
    int added = fullPick ? kFullPick : 0;
    double upkeep = 0;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            AddTicket(database, ++added);
            state.ResumeTiming();
        }
        const std::optional<double> started = TimedStart(folder, state);
        if (!started) break;
        upkeep += *started;
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(database)) / 1e6;
    state.counters["upkeep_s"] = benchmark::Counter(upkeep, benchmark::Counter::kAvgIterations);
    fs::remove_all(folder);
}
BENCHMARK(BM_StartupWithTicketsKept)
    ->ArgNames({"tickets", "changed"})
    ->Args({0, 0})
    ->Args({kFullPick, 0})
    ->Args({0, 1})
    ->Args({kFullPick, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The session of a player who generated the full pick and filtered most of it away.
void FilterMostAway(SQLite::Database& db) {
    constexpr int kLeft = 6'724;
    SQLite::Statement remove(db, "DELETE FROM 日志表 WHERE ID > ?");
    remove.bind(1, kLeft);
    remove.exec();
}

void BM_StartupAfterFilteringTheFullPick(benchmark::State& state) {
    const bool closed = state.range(0) != 0;
    double closing = 0;
    double upkeep = 0;
    fs::path database;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = DataFolderWith(CachedDatabase(true), "data-filtered");
        database = folder / Settings{}.dbFileName;
        std::unique_ptr<frmMain> session = StartCleanly(folder, state);
        if (!session) break;
        UpkeepAfterShowing(*session);
        if (closed) {
            FilterMostAway(*session->Connections().main);
            const auto begun = std::chrono::steady_clock::now();
            Close(std::move(session));
            closing +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        } else {
            Close(std::move(session));
            SQLite::Database db(database, SQLite::OPEN_READWRITE);
            FilterMostAway(db);
        }
        state.ResumeTiming();
        const std::optional<double> started = TimedStart(folder, state);
        if (!started) break;
        upkeep += *started;
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(database)) / 1e6;
    state.counters["close_s"] = benchmark::Counter(closing, benchmark::Counter::kAvgIterations);
    state.counters["upkeep_s"] = benchmark::Counter(upkeep, benchmark::Counter::kAvgIterations);
    fs::remove_all(database.parent_path());
}
BENCHMARK(BM_StartupAfterFilteringTheFullPick)
    ->ArgName("closed")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_WriteDuringUpkeep(benchmark::State& state) {
    const fs::path folder = DataFolderWith(CachedDatabase(true), "data-write-during-upkeep");
    const fs::path database = folder / Settings{}.dbFileName;
    std::unique_ptr<frmMain> first = StartCleanly(folder, state);
    if (!first) return;
    Close(std::move(first));
    int added = kFullPick;
    double upkeep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AddTicket(database, ++added);
        std::unique_ptr<frmMain> window = StartCleanly(folder, state);
        if (!window) break;
        // Into the check of every page.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SQLite::Database& db = *window->Connections().main;
        state.ResumeTiming();
        db.exec("BEGIN");
        AddTicketOn(db, ++added);
        db.exec("COMMIT");
        state.PauseTiming();
        upkeep += UpkeepAfterShowing(*window);
        Close(std::move(window));
        state.ResumeTiming();
    }
    state.counters["upkeep_s"] = benchmark::Counter(upkeep, benchmark::Counter::kAvgIterations);
    fs::remove_all(folder);
}
BENCHMARK(BM_WriteDuringUpkeep)->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg: the grid mode (0 chart, 1 record).
void BM_ShowHistoryGrid(benchmark::State& state) {
    const fs::path folder = DataFolderWithHistory("data");
    CountingDialogs dialogs;
    std::unique_ptr<frmMain> window = bench::StartBenchWindow(state, folder, dialogs);
    if (!window) return;
    const auto mode = static_cast<HistoryGridMode>(state.range(0));
    HistoryPage& page = *window->HistoryTab();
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
