// The ticket page's steps on the full pick (all 35 numbers), pressed in the real window and
// run through the core's driver with a silent view, alternately in one run, so the figures
// show what the window adds: its yield, its statement pump, its bar and caption, and the
// grid reading the new row order. The window's longest stretch without serving its events
// during each step is reported beside it.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/QuietDriverView.h"
#include "store/DataPaths.h"
#include "store/Settings.h"
#include "ui/frmMain.h"
#include "ui/tickets/TicketGrid.h"
#include "ui/tickets/TicketPage.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvex;
using bench::Clock;
using bench::Median;
using bench::Seconds;

constexpr IssueNo kIssue = 2006042;
constexpr int kRounds = 5;

struct Step {
    const char* name;
    PipelineButton button;
    std::vector<std::string> answers;
};

const std::vector<Step> kSteps = {
    {"generate", PipelineButton::Generate, {std::to_string(kIssue)}},
    {"filter_wheel", PipelineButton::FilterAndWheel, {std::to_string(kIssue)}},
    {"pick_best", PipelineButton::PickBest, {"1000"}},
    {"check", PipelineButton::CheckDraw, {}},
};

// The longest time between two turns of the window's event loop while it runs.
class ServiceGap {
  public:
    ServiceGap() {
        ticks_.setInterval(0);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            if (since_.isValid() && since_.elapsed() > longestMs_) {
                longestMs_ = since_.elapsed();
                longestAt_ = caption();
            }
            since_.start();
        });
    }
    void Start() {
        longestMs_ = 0;
        since_.invalidate();
        ticks_.start();
    }
    // The status line at the end of the longest stretch: the phase that held the window.
    std::function<QString()> caption;
    const QString& LongestAt() const { return longestAt_; }
    qint64 Stop() {
        ticks_.stop();
        return longestMs_;
    }

  private:
    QTimer ticks_;
    QElapsedTimer since_;
    qint64 longestMs_ = 0;
    QString longestAt_;
};

void BM_WindowBesideCore(benchmark::State& state) {
    bench::BenchDatabase source("window");
    bench::StoreRandomDraws(source.db(), kIssue - 10, 11);
    bench::StoreNarrowSettings(source.db());
    const fs::path windowFolder = source.folder() / "data";
    const fs::path coreFile = source.folder() / "core.db";
    const Settings settings;
    fs::create_directories(windowFolder);
    fs::copy_file(source.folder() / "lottery.db", windowFolder / settings.dbFileName);
    WriteSettings(settings, windowFolder / kSettingsFileName);

    bench::ScriptedDialogs dialogs;
    std::unique_ptr<frmMain> window = bench::StartBenchWindow(state, windowFolder, dialogs);
    if (!window) return;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        window->Pick().SetState(n, PickState::Picked);
    SQLite::Database& windowDb = *window->Connections().main;
    // The core works on the file as start-up left it for the window, page for page.
    fs::copy_file(windowFolder / settings.dbFileName, coreFile);

    auto coreDb = OpenMainConnection(SqliteFileUri(coreFile, "rw"));
    HistoryWindow history;
    CaiPiao caiPiao;
    NoYield noYield;
    QuietDriverView silent(kIssue);
    // The core keeps the player's choices about damaged rows, as the window does.
    DamagedRowsMemo keptDamaged;
    PipelineDriver core(*coreDb, history, caiPiao, dialogs, noYield, silent,
                        {window->Pick(), window->Filters(), window->Zones(), nullptr,
                         Settings{}.prizeTable, &keptDamaged});

    std::map<std::string, std::vector<double>> windowSeconds;
    std::map<std::string, std::vector<double>> coreSeconds;
    std::map<std::string, std::vector<double>> gridSeconds;
    std::map<std::string, qint64> longestGapMs;
    std::map<std::string, std::string> longestGapAt;
    ServiceGap gap;
    gap.caption = [&] { return window->ticketPage()->TicketFrame()->title(); };
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            windowDb.exec("DELETE FROM 日志表");
            coreDb->exec("DELETE FROM 日志表");
            for (const Step& step : kSteps) {
                auto runWindow = [&] {
                    dialogs.answers.assign(step.answers.begin(), step.answers.end());
                    gap.Start();
                    const Clock::time_point start = Clock::now();
                    window->ticketPage()->PipelineButton(static_cast<int>(step.button))->click();
                    windowSeconds[step.name].push_back(Seconds(Clock::now() - start));
                    // The grid reads a large order on once the step is over, the window
                    // served meanwhile; a player sees the tickets before pressing on.
                    const Clock::time_point shown = Clock::now();
                    while (window->ticketPage()->Grid()->RefreshPending())
                        QApplication::processEvents();
                    gridSeconds[step.name].push_back(Seconds(Clock::now() - shown));
                    const qint64 longest = gap.Stop();
                    if (longest >= longestGapMs[step.name]) {
                        longestGapMs[step.name] = longest;
                        longestGapAt[step.name] = gap.LongestAt().toStdString();
                    }
                };
                auto runCore = [&] {
                    dialogs.answers.assign(step.answers.begin(), step.answers.end());
                    const Clock::time_point start = Clock::now();
                    core.RunPipelineButton(step.button);
                    coreSeconds[step.name].push_back(Seconds(Clock::now() - start));
                };
                // Alternate which goes first, so neither always finds the disk cache warm.
                if (round % 2 == 0) {
                    runWindow();
                    runCore();
                } else {
                    runCore();
                    runWindow();
                }
            }
            const auto count = [](SQLite::Database& db) {
                return db.execAndGet("SELECT COUNT(*) FROM 日志表").getInt();
            };
            if (count(windowDb) != count(*coreDb)) {
                state.SkipWithError("the window and the core left different tickets");
                return;
            }
        }
    }
    double windowTotal = 0;
    double coreTotal = 0;
    for (const Step& step : kSteps) {
        const double w = Median(windowSeconds[step.name]);
        const double c = Median(coreSeconds[step.name]);
        windowTotal += w;
        coreTotal += c;
        state.counters[std::string(step.name) + "_window_s"] = w;
        state.counters[std::string(step.name) + "_core_s"] = c;
        // Each round's pair ran back to back: the median of their ratios is the steadiest
        // figure on a machine whose disk speed drifts between rounds.
        std::vector<double> ratios;
        for (std::size_t r = 0; r < windowSeconds[step.name].size(); ++r)
            ratios.push_back(windowSeconds[step.name][r] / coreSeconds[step.name][r]);
        state.counters[std::string(step.name) + "_ratio"] = Median(ratios);
        state.counters[std::string(step.name) + "_grid_s"] = Median(gridSeconds[step.name]);
        state.counters[std::string(step.name) + "_gap_ms"] =
            static_cast<double>(longestGapMs[step.name]);
    }
    state.counters["all_ratio"] = windowTotal / coreTotal;
    std::string label;
    for (const Step& step : kSteps)
        label += std::string(step.name) + " longest gap at \"" + longestGapAt[step.name] + "\"; ";
    state.SetLabel(label);
}

BENCHMARK(BM_WindowBesideCore)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
