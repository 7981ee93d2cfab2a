// quorvex-cli as a script meets it: the time from starting the program to its first output on
// a data folder whose history holds 5,000 draws; and a full-pick "generate" and
// "filter --wheel 5" through the program beside the same steps on the core's functions, as
// bench_pipeline runs them, step by step and alternately in one run.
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
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchHistoryFolder.h"
#include "BenchPipelineSteps.h"
#include "store/Settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quorvex;
using Clock = std::chrono::steady_clock;

constexpr IssueNo kIssue = 2006042;
constexpr int kRounds = 3;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

void BM_CliBesideCore(benchmark::State& state) {
    // The files of bench_pipeline: the delivered database with ten draws and the narrow
    // settings, one copy for the program's data folder and one for the core.
    bench::BenchDatabase source("cli");
    bench::StoreRandomDraws(source.db(), kIssue - 10, 11);
    bench::StoreNarrowSettings(source.db());
    const Settings settings;
    const fs::path folder = source.folder() / "data";
    const fs::path coreFile = source.folder() / "core.db";
    fs::create_directories(folder);
    fs::copy_file(source.folder() / "lottery.db", folder / settings.dbFileName);
    WriteSettings(settings, folder / kSettingsFileName);
    fs::copy_file(source.folder() / "lottery.db", coreFile);

    bench::CorePipeline core(coreFile);
    const PickPanel fullPick = bench::FullPick();
    const std::string issue = std::to_string(kIssue);
    const std::string dataDir = folder.string();

    struct Step {
        const char* name;
        std::vector<std::string> cli;
        std::function<void()> core;
    };
    const std::vector<Step> steps = {
        {"generate",
         {"--data-dir", dataDir, "generate", issue, "--pick", "1-35", "--replace"},
         [&] { GenerateTickets(core.context, kIssue, fullPick); }},
        {"filter_wheel",
         {"--data-dir", dataDir, "filter", issue, "--conditions", "1-15", "--wheel", "5"},
         [&] { bench::FilterAndWheel(core.context, kIssue, 5); }},
    };
    std::map<std::string, std::vector<double>> cliSeconds;
    std::map<std::string, std::vector<double>> coreSeconds;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            core.db->exec("DELETE FROM 日志表");
            OpenMainConnection(SqliteFileUri(folder / settings.dbFileName, "rw"))
                ->exec("DELETE FROM 日志表");
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const Step& step = steps[s];
                const auto runCli = [&] {
                    const Launch launch = RunCli(step.cli);
                    if (launch.status != 0) throw std::runtime_error("quorvex-cli failed");
                    cliSeconds[step.name].push_back(launch.exited);
                };
                const auto runCore = [&] {
                    const Clock::time_point start = Clock::now();
                    step.core();
                    coreSeconds[step.name].push_back(Seconds(Clock::now() - start));
                };
                // Alternate which goes first, so neither always finds the disk cache warm.
                if ((round + s) % 2 == 0) {
                    runCli();
                    runCore();
                } else {
                    runCore();
                    runCli();
                }
            }
            const int cliTickets = IssueTickets(
                *OpenMainConnection(SqliteFileUri(folder / settings.dbFileName, "rw")));
            if (cliTickets != IssueTickets(*core.db) || cliTickets == 0) {
                state.SkipWithError("the program and the core left different tickets");
                return;
            }
            state.counters["tickets_kept"] = cliTickets;
        }
    }
    double cliTotal = 0;
    double coreTotal = 0;
    for (const Step& step : steps) {
        const std::string name = step.name;
        const double c = Median(cliSeconds[name]);
        const double k = Median(coreSeconds[name]);
        cliTotal += c;
        coreTotal += k;
        state.counters[name + "_cli_s"] = c;
        state.counters[name + "_core_s"] = k;
        // Each round's pair ran back to back: the median of their ratios is the steadiest
        // figure on a machine whose disk speed drifts between rounds.
        std::vector<double> ratios;
        for (std::size_t r = 0; r < cliSeconds[name].size(); ++r)
            ratios.push_back(cliSeconds[name][r] / coreSeconds[name][r]);
        state.counters[name + "_ratio"] = Median(ratios);
    }
    state.counters["all_ratio"] = cliTotal / coreTotal;
}
BENCHMARK(BM_CliBesideCore)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
