// The ticket page's steps on the full pick (all 35 numbers), pressed in the real window and
// run through the core's driver with a silent view, alternately in one run, so the figures
// show what the window adds: its yield, its statement pump, its bar and caption, and the
// grid reading the new row order. The window's longest stretch without serving its events
// during each step is reported beside it.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "filters/ConditionCatalogue.h"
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
    gap.caption = [&] { return window->TicketTab()->TicketFrame()->title(); };
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            windowDb.exec("DELETE FROM 日志表");
            coreDb->exec("DELETE FROM 日志表");
            for (const Step& step : kSteps) {
                auto runWindow = [&] {
                    dialogs.answers.assign(step.answers.begin(), step.answers.end());
                    gap.Start();
                    const Clock::time_point start = Clock::now();
                    window->TicketTab()->PipelineButton(static_cast<int>(step.button))->click();
                    windowSeconds[step.name].push_back(Seconds(Clock::now() - start));
                    // The grid reads a large order on once the step is over, the window
                    // served meanwhile; a player sees the tickets before pressing on.
                    const Clock::time_point shown = Clock::now();
                    while (window->TicketTab()->Grid()->RefreshPending())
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

// A click as the mouse makes it, through the application's event filters.
void Click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct StopPhase {
    const char* name;
    PipelineButton button;
    std::vector<std::string> answers;
    QString caption;  // the status line while the phase runs
    // Whether a click on another control is made, and answered, before the Stop: a phase
    // too short for both gets the Stop alone.
    bool probe;
    std::function<void(frmMain&)> settings;
};

// Stop pressed in each phase of the ticket steps on the full pick, as a player watching the
// status line would, after a click on another control made in the same phase. Per phase:
// how long the step took to end after the Stop, how long the other click was held back
// (held_ms: the answer time of a click on a page tab made while a statement runs), in the
// reads how long a request to close the window waited for its refusal (close_refused_ms),
// and the window's longest stretch without serving its events during the step; the label
// gives what the player was told.
void BM_StopAnswerPerPhase(benchmark::State& state) {
    bench::BenchDatabase source("stop");
    bench::StoreRandomDraws(source.db(), kIssue - 10, 11);
    bench::StoreNarrowSettings(source.db());
    const fs::path folder = source.folder() / "data";
    const Settings settings;
    fs::create_directories(folder);
    fs::copy_file(source.folder() / "lottery.db", folder / settings.dbFileName);
    WriteSettings(settings, folder / kSettingsFileName);
    bench::ScriptedDialogs dialogs;
    std::unique_ptr<frmMain> window = bench::StartBenchWindow(state, folder, dialogs);
    if (!window) return;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n)
        window->Pick().SetState(n, PickState::Picked);
    TicketPage& page = *window->TicketTab();
    QWidget probeWindow;
    auto* probe = new QPushButton(QStringLiteral("probe"), &probeWindow);
    probeWindow.show();
    Clock::time_point probedAt;
    double heldMs = -1;
    QObject::connect(probe, &QPushButton::clicked,
                     [&] { heldMs = Milliseconds(Clock::now() - probedAt); });
    ServiceGap gap;
    gap.caption = [&] { return page.TicketFrame()->title(); };

    const std::string issue = std::to_string(kIssue);
    const auto tickOnly = [](int ticked) {
        return [ticked](frmMain& w) {
            for (int n = 1; n <= kConditionCount; ++n) w.Filters().SetTicked(n, n == ticked);
        };
    };
    const QString wheelCaption = QStringLiteral(
        "正在进行缩水处理,这将花费较长的时间(具体跟机器速度、号码多少有关),请耐心等待。。。");
    // Phases that leave the table as it was come first, over all 6,724,520 tickets; the
    // wheel's phases follow a filter run that rejects none.
    const std::vector<StopPhase> phases = {
        {"pick_best_read",
         PipelineButton::PickBest,
         {"1000"},
         "正在为您挑选号码。。。。。。",
         true,
         tickOnly(0)},
        {"pick_best_write",
         PipelineButton::PickBest,
         {"1000"},
         "正在写入精选结果。。。。。。",
         true,
         tickOnly(0)},
        {"pick_best_delete",
         PipelineButton::PickBest,
         {"1000"},
         "正在删除未选中的号码。。。。。。",
         true,
         tickOnly(0)},
        {"check_read",
         PipelineButton::CheckDraw,
         {},
         "开奖核对进行中。。。。。。",
         true,
         tickOnly(0)},
        {"check_write",
         PipelineButton::CheckDraw,
         {},
         "正在写入核对结果。。。。。。",
         true,
         tickOnly(0)},
        {"replace_delete",
         PipelineButton::Generate,
         {issue},
         "正在删除该期的旧号码。。。。。。",
         true,
         tickOnly(0)},
        {"filter_read",
         PipelineButton::FilterAndWheel,
         {issue},
         "过滤缩水进行中。。。。。。",
         true,
         tickOnly(1)},
        {"filter_pass",
         PipelineButton::FilterAndWheel,
         {issue},
         QString::fromStdString(std::string(ConditionCatalogue::Name(1)) + "过滤进行中..."),
         false,
         tickOnly(1)},
        {"filter_write",
         PipelineButton::FilterAndWheel,
         {issue},
         "正在写入过滤结果。。。。。。",
         true,
         tickOnly(1)},
        {"wheel_read", PipelineButton::FilterAndWheel, {issue}, wheelCaption, true, tickOnly(0)},
        {"wheel_write",
         PipelineButton::FilterAndWheel,
         {issue},
         "正在写入缩水结果。。。。。。",
         true,
         tickOnly(0)},
        {"wheel_delete",
         PipelineButton::FilterAndWheel,
         {issue},
         "正在删除缩水去掉的号码。。。。。。",
         true,
         tickOnly(0)},
    };
    std::string label;
    for (auto _ : state) {
        window->Connections().main->exec("DELETE FROM 日志表");
        dialogs.answers = {issue};
        page.PipelineButton(static_cast<int>(PipelineButton::Generate))->click();
        for (const StopPhase& phase : phases) {
            phase.settings(*window);
            bool probed = !phase.probe;
            bool stopped = false;
            Clock::time_point stoppedAt;
            heldMs = -1;
            // In a read, the player also asks to close the window: the refusal's wait.
            const bool asksToClose = std::string(phase.name).ends_with("_read");
            Clock::time_point closeAskedAt;
            double refusedMs = -1;
            std::thread closer;
            dialogs.onShown = [&](const std::string& text) {
                if (text == kBusyClosingMessage && refusedMs < 0)
                    refusedMs = Milliseconds(Clock::now() - closeAskedAt);
            };
            QTimer poll;
            poll.setInterval(0);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (stopped || page.TicketFrame()->title() != phase.caption) return;
                if (!probed) {
                    probed = true;
                    probedAt = Clock::now();
                    Click(probe);
                    // The request comes from outside the event loop a moment later, as the
                    // window system's would, whatever the window is doing then.
                    if (asksToClose)
                        closer = std::thread([&closeAskedAt, target = window.get()] {
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                            closeAskedAt = Clock::now();
                            QCoreApplication::postEvent(target, new QCloseEvent);
                        });
                    return;
                }
                // The Stop waits for the other click to be answered, two seconds at most.
                if (phase.probe && heldMs < 0 && Clock::now() - probedAt < std::chrono::seconds(2))
                    return;
                // Nor before the close was refused: a close the step outlived would go through.
                if (asksToClose && refusedMs < 0) return;
                stopped = true;
                stoppedAt = Clock::now();
                Click(page.StopButton());
            });
            while (page.Grid()->RefreshPending()) QApplication::processEvents();
            dialogs.answers.assign(phase.answers.begin(), phase.answers.end());
            poll.start();
            gap.Start();
            page.PipelineButton(static_cast<int>(phase.button))->click();
            const Clock::time_point ended = Clock::now();
            const qint64 longestGap = gap.Stop();
            poll.stop();
            if (closer.joinable()) closer.join();
            QApplication::processEvents();  // a click held to the end is answered now
            const std::string name = phase.name;
            state.counters[name + "_answer_ms"] = stopped ? Milliseconds(ended - stoppedAt) : -1;
            state.counters[name + "_held_ms"] = heldMs;
            if (asksToClose) state.counters[name + "_close_refused_ms"] = refusedMs;
            state.counters[name + "_gap_ms"] = static_cast<double>(longestGap);
            label += name + (stopped ? "" : " (phase missed)") + ": " + dialogs.lastShown +
                     " longest wait at \"" + gap.LongestAt().toStdString() + "\"; ";
        }
    }
    // The grid's reader lets the connection go only once it has read the order.
    while (page.Grid()->RefreshPending()) QApplication::processEvents();
    state.SetLabel(label);
}

BENCHMARK(BM_StopAnswerPerPhase)->Iterations(1)->Unit(benchmark::kSecond);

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
