// quorvex-cli as a script meets it: the time from starting the program to its first output on
// a data folder whose history holds 5,000 draws; and a full-pick "generate" and
// "filter --wheel 5" through the program beside the same steps through the pipeline driver in
// this process and on the bare core functions, as bench_pipeline runs them, in one run, and the
// wheel report over the full pick against the wheeled tickets through the program and on the
// core's function.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchHistoryFolder.h"
#include "BenchPipelineSteps.h"
#include "BenchTiming.h"
#include "pipeline/PipelineDriver.h"
#include "pipeline/QuietDriverView.h"
#include "pipeline/wheel/WheelReport.h"
#include "store/Settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quorvex;
using bench::Clock;
using bench::Median;
using bench::Seconds;

constexpr IssueNo kIssue = 2006042;
constexpr int kRounds = 3;

struct Launch {
    double firstOutput = 0;  // seconds from the start to the first byte on standard output
    double exited = 0;       // seconds from the start to the exit
    int status = -1;
};

// Starts quorvex-cli with the arguments, its standard output read through a pipe and its
// standard error dropped, and times it.
Launch RunCli(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{QUORVEX_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    Launch launch;
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + words[0]);
    }
    char buffer[65536];
    bool first = true;
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) break;
        if (first) launch.firstOutput = Seconds(Clock::now() - start);
        first = false;
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    launch.exited = Seconds(Clock::now() - start);
    launch.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return launch;
}

// Arg: 0 "history --json", 1 "conditions".
void BM_CliFirstOutput(benchmark::State& state) {
    const fs::path folder = bench::DataFolderWithHistory("cli-data");
    const std::vector<std::string> command = state.range(0) == 0
                                                 ? std::vector<std::string>{"history", "--json"}
                                                 : std::vector<std::string>{"conditions"};
    std::vector<std::string> arguments{"--data-dir", folder.string()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<double> exits;
    for (auto _ : state) {
        const Launch launch = RunCli(arguments);
        if (launch.status != 0) {
            state.SkipWithError("quorvex-cli failed");
            return;
        }
        state.SetIterationTime(launch.firstOutput);
        exits.push_back(launch.exited * 1000);
    }
    state.counters["exit_ms"] = Median(exits);
    state.SetLabel(command.front());
}
BENCHMARK(BM_CliFirstOutput)
    ->ArgName("command")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int IssueTickets(SQLite::Database& db) {
    return db.execAndGet("SELECT COUNT(*) FROM 日志表 WHERE 总期数=" + std::to_string(kIssue))
        .getInt();
}

// Each step three ways, one after another in a rotating order: through the program, through
// the pipeline driver in this process (the ticket page's button without the window, as
// bench_window runs it), and on the bare core functions (as bench_pipeline runs them).
void BM_CliBesideCore(benchmark::State& state) {
    // The files of bench_pipeline: the delivered database with ten draws and the narrow
    // settings, one copy for each way.
    bench::BenchDatabase source("cli");
    bench::StoreRandomDraws(source.db(), kIssue - 10, 11);
    bench::StoreNarrowSettings(source.db());
    const Settings settings;
    const fs::path folder = source.folder() / "data";
    const fs::path cliFile = folder / settings.dbFileName;
    fs::create_directories(folder);
    fs::copy_file(source.folder() / "lottery.db", cliFile);
    WriteSettings(settings, folder / kSettingsFileName);
    fs::copy_file(source.folder() / "lottery.db", source.folder() / "driver.db");
    fs::copy_file(source.folder() / "lottery.db", source.folder() / "core.db");

    bench::CorePipeline core(source.folder() / "core.db");
    bench::CorePipeline driven(source.folder() / "driver.db");
    const PickPanel fullPick = bench::FullPick();
    FilterSettings filters;
    filters.wheel = WheelOption::Bao5;
    NumberZones zones;
    LoadNumberZones(*driven.db, zones);
    bench::ScriptedDialogs answers;
    QuietDriverView quiet(kIssue);
    PipelineDriver driver(*driven.db, driven.recentDraws, driven.caiPiao, answers, driven.yield,
                          quiet, {fullPick, filters, zones});
    const std::string issue = std::to_string(kIssue);
    const std::string dataDir = folder.string();

    const auto press = [&](PipelineButton button) {
        return [&driver, &answers, &issue, button] {
            answers.answers = {issue};
            if (driver.RunPipelineButton(button) != StepOutcome::Done)
                throw std::runtime_error("the driver's step failed");
        };
    };
    // The wheel report is none of the driver's buttons, so it has no driver run.
    const auto report = [&] {
        const std::optional<WheelReport> wheel =
            ReportWheel(core.context, {kIssue, MasksOf(fullPick), {filters, zones}});
        if (!wheel || !wheel->guarantee) throw std::runtime_error("the wheel report failed");
    };

    struct Step {
        std::string name;
        std::vector<std::string> cli;
        std::function<void()> driver;  // empty: no driver run
        std::function<void()> core;
    };
    const std::vector<Step> steps = {
        {"generate",
         {"--data-dir", dataDir, "generate", issue, "--pick", "1-35", "--replace"},
         press(PipelineButton::Generate),
         [&] { GenerateTickets(core.context, kIssue, fullPick); }},
        {"filter_wheel",
         {"--data-dir", dataDir, "filter", issue, "--conditions", "1-15", "--wheel", "5"},
         press(PipelineButton::FilterAndWheel),
         [&] { bench::FilterAndWheel(core.context, kIssue, 5); }},
        {"wheel_report",
         {"--data-dir", dataDir, "wheel-report", issue, "--pick", "1-35", "--conditions", "1-15"},
         {},
         report},
    };
    enum Way { kCli, kDriver, kCore, kWays };
    const char* wayNames[kWays] = {"cli", "driver", "core"};
    std::map<std::string, std::vector<double>> seconds[kWays];
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (SQLite::Database* db : {core.db.get(), driven.db.get()})
                db->exec("DELETE FROM 日志表");
            OpenMainConnection(SqliteFileUri(cliFile, "rw"))->exec("DELETE FROM 日志表");
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const Step& step = steps[s];
                const auto run = [&](int way) {
                    if (way == kDriver && !step.driver) return;
                    const Clock::time_point start = Clock::now();
                    if (way == kCli) {
                        if (RunCli(step.cli).status != 0)
                            throw std::runtime_error("quorvex-cli failed");
                    } else if (way == kDriver) {
                        step.driver();
                    } else {
                        step.core();
                    }
                    seconds[way][step.name].push_back(Seconds(Clock::now() - start));
                };
                // The first of the three finds the disk cache least warm: each goes first
                // in turn.
                for (int k = 0; k < kWays; ++k) run((round + s + k) % kWays);
            }
            const int kept = IssueTickets(*OpenMainConnection(SqliteFileUri(cliFile, "rw")));
            if (kept == 0 || kept != IssueTickets(*core.db) || kept != IssueTickets(*driven.db)) {
                state.SkipWithError("the three ways left different tickets");
                return;
            }
            state.counters["tickets_kept"] = kept;
        }
    }
    for (const Step& step : steps) {
        for (int way = 0; way < kWays; ++way)
            if (!seconds[way][step.name].empty())
                state.counters[step.name + "_" + wayNames[way] + "_s"] =
                    Median(seconds[way][step.name]);
        // Each round's runs came back to back: the median of their ratios is the steadiest
        // figure on a machine whose disk speed drifts between rounds.
        for (int way : {kDriver, kCore}) {
            if (seconds[way][step.name].empty()) continue;
            std::vector<double> ratios;
            for (std::size_t r = 0; r < seconds[kCli][step.name].size(); ++r)
                ratios.push_back(seconds[kCli][step.name][r] / seconds[way][step.name][r]);
            state.counters[step.name + "_cli_per_" + wayNames[way]] = Median(ratios);
        }
    }
}
BENCHMARK(BM_CliBesideCore)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
