// The pipeline steps over the full pick (all 35 numbers, no banker: 6,724,520 tickets), each
// beside the SQLite floor of the same work measured in the same run: a plain prepared INSERT
// of the same rows in one transaction, one full read of the issue's rows, one bulk UPDATE of
// one mark, one DELETE of the rejected rows, and the floors of the steps that read and then
// write (a read and an UPDATE of one mark; a read and an UPDATE of the two match columns).
// Real files on disk, opened as the program opens them. Every benchmark starts from a fresh
// copy of a prepared file; copying is not timed. At the end each step's ratio to its floor
// is printed, for the steps whose floors ran too (run a step with its floors, e.g.
// --benchmark_filter='BM_(ReadUpdateFloor|WheelReduce)').
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchDatabase.h"
#include "BenchFloorRatios.h"
#include "BenchPipelineSteps.h"
#include "BenchTickets.h"
#include "BenchTiming.h"
#include "pipeline/CheckDraw.h"
#include "pipeline/GenerateTickets.h"
#include "pipeline/PickBest.h"
#include "pipeline/wheel/WheelReduce.h"
#include "store/Connections.h"
#include "store/DeliveredSchema.h"
#include "store/SqliteUri.h"

namespace {

using namespace quorvex;
using bench::CorePipeline;
namespace fs = std::filesystem;
using bench::Clock;
using bench::PeakRssMegabytes;
using bench::Seconds;
using bench::Timed;

constexpr IssueNo kIssue = 2006042;
constexpr int kFullPick = 6'724'520;

std::unique_ptr<SQLite::Database> Open(const fs::path& file) {
    return OpenMainConnection(SqliteFileUri(file, "rw"));
}

// A plain prepared INSERT of the rows the generator writes for the full pick.
void InsertFullPick(SQLite::Database& db) {
    bench::InsertFullPick(db, kIssue);
}

// Two prepared files: the delivered database with ten draws and the settings, and the same
// with the full pick written for the coming issue.
class Files {
  public:
    static Files& Get() {
        static Files files;
        return files;
    }

    fs::path FreshEmpty() { return Fresh(empty_); }
    fs::path FreshFullPick() {
        if (!fs::exists(fullPick_)) {
            fs::copy_file(empty_, fullPick_);
            InsertFullPick(*Open(fullPick_));
        }
        return Fresh(fullPick_);
    }

    ~Files() { fs::remove_all(folder_); }

  private:
    Files()
        : folder_(fs::temp_directory_path() /
                  ("quorvex_bench_pipeline_" + std::to_string(std::random_device{}()))),
          empty_(folder_ / "empty.db"),
          fullPick_(folder_ / "fullpick.db"),
          work_(folder_ / "work.db") {
        fs::create_directories(folder_);
        CreateDeliveredDatabase(empty_);
        auto db = Open(empty_);
        bench::StoreRandomDraws(*db, kIssue - 10, 11);
        bench::StoreNarrowSettings(*db);
    }

    fs::path Fresh(const fs::path& from) {
        fs::remove(fs::path(work_.string() + "-journal"));
        fs::remove(fs::path(work_.string() + "-wal"));
        fs::remove(fs::path(work_.string() + "-shm"));
        fs::copy_file(from, work_, fs::copy_options::overwrite_existing);
        return work_;
    }

    fs::path folder_;
    fs::path empty_;
    fs::path fullPick_;
    fs::path work_;
};

void UseJournal(SQLite::Database& db, std::int64_t wal) {
    if (wal != 0) db.exec("PRAGMA journal_mode=WAL");
}

void BM_InsertFloor(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshEmpty());
    UseJournal(*pipeline.db, state.range(0));
    Timed(state, [&] { InsertFullPick(*pipeline.db); });
}

void BM_GenerateTickets(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshEmpty());
    UseJournal(*pipeline.db, state.range(0));
    const PickPanel pick = bench::FullPick();
    std::int32_t rows = 0;
    Timed(state, [&] { rows = GenerateTickets(pipeline.context, kIssue, pick); });
    if (rows != kFullPick) state.SkipWithError("the full pick was not written");
}

// One full read of the issue's rows: the cells the steps read, every one visited.
std::int64_t ReadFullPick(SQLite::Database& db) {
    SQLite::Statement query(db,
                            "SELECT ID,号码1,号码2,号码3,号码4,号码5,号码6,号码7,过滤标记,序号 "
                            "FROM 日志表 WHERE 总期数=" +
                                std::to_string(kIssue) + " ORDER BY ID");
    std::int64_t sum = 0;
    while (query.executeStep())
        for (int column = 0; column < 10; ++column) sum += query.getColumn(column).getInt();
    return sum;
}

void BM_ReadFloor(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    std::int64_t sum = 0;
    Timed(state, [&] { sum = ReadFullPick(*pipeline.db); });
    benchmark::DoNotOptimize(sum);
}

void BM_UpdateFloor(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    Timed(state, [&] {
        SQLite::Transaction transaction(*pipeline.db);
        pipeline.db->exec("UPDATE 日志表 SET 过滤标记=1");
        transaction.commit();
    });
}

// Every row read, then every row written by one UPDATE in a transaction of its own.
void TimeReadThenUpdate(benchmark::State& state, const char* update) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    std::int64_t sum = 0;
    Timed(state, [&] {
        sum = ReadFullPick(*pipeline.db);
        SQLite::Transaction transaction(*pipeline.db);
        pipeline.db->exec(update);
        transaction.commit();
    });
    benchmark::DoNotOptimize(sum);
}

// The floor of the wheel and of pick-best: one mark of every row written. The mark is the one
// both give nearly every row, -1: a record holds it in a byte, where 0 and 1 take none, and the
// bigger records are part of the work.
void BM_ReadUpdateFloor(benchmark::State& state) {
    TimeReadThenUpdate(state, "UPDATE 日志表 SET 缩水标记=-1");
}

// The floor of the draw check: both match columns of every row written with values of the
// sizes a check writes. Of all tickets, 43% share two or more basic numbers with a draw
// (C(7,k)·C(28,7-k)/C(35,7) summed over k ≥ 2), a value a record holds in a byte; the others
// share 0 or 1, and the special match is 0 or 1, which take none.
void BM_CheckFloor(benchmark::State& state) {
    TimeReadThenUpdate(
        state, "UPDATE 日志表 SET 特别号中=0,基本号中=CASE WHEN ID%100<43 THEN 2 ELSE ID%2 END");
}

// Nine rows in ten rejected, as after the filter run below.
void BM_DeleteFloor(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    pipeline.db->exec("UPDATE 日志表 SET 过滤标记=CASE WHEN ID%10=0 THEN 1 ELSE -1 END");
    Timed(state, [&] {
        pipeline.db->exec("DELETE FROM 日志表 WHERE 过滤标记<0 AND 总期数=" +
                          std::to_string(kIssue));
    });
}

// The whole "过滤缩水" of the driver: fifteen ticked passes, the deletion, 保五型.
void BM_FilterAndWheel(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    std::int32_t filtered = 0;
    std::int32_t wheeled = 0;
    double filterSeconds = 0;
    Timed(state, [&] {
        wheeled = bench::FilterAndWheel(pipeline.context, kIssue, 5, &filtered, &filterSeconds);
    });
    state.counters["filtered"] = filtered;
    state.counters["wheeled"] = wheeled;
    state.counters["filter_s"] = filterSeconds;
}

void BM_WheelReduce(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    std::int32_t kept = 0;
    Timed(state,
          [&] { kept = WheelReduce(pipeline.context, static_cast<int>(state.range(0)), kIssue); });
    state.counters["kept"] = kept;
}

void BM_PickBest(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    Timed(state, [&] { PickBest(pipeline.context, 1000, kIssue); });
}

void BM_CheckDraw(benchmark::State& state) {
    CorePipeline pipeline(Files::Get().FreshFullPick());
    std::int32_t best = 0;
    Timed(state, [&] { best = CheckDraw(pipeline.context, kIssue); });
    state.counters["best"] = best;
}

#define FULL_PICK(bench) BENCHMARK(bench)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond)

// Each step runs right after its floor: the disk's state drifts over a run that writes many
// gigabytes, and a floor taken minutes before its step would flatter or wrong it.
FULL_PICK(BM_InsertFloor)->ArgName("wal")->Arg(0)->Arg(1);
FULL_PICK(BM_GenerateTickets)->ArgName("wal")->Arg(0)->Arg(1);
FULL_PICK(BM_ReadFloor);
FULL_PICK(BM_UpdateFloor);
FULL_PICK(BM_DeleteFloor);
FULL_PICK(BM_FilterAndWheel);
FULL_PICK(BM_ReadUpdateFloor);
FULL_PICK(BM_PickBest);
FULL_PICK(BM_CheckFloor);
FULL_PICK(BM_CheckDraw);
// The wheels are registered in main(), each after a floor of its own.

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<bench::FloorRatios::Step> steps = {
        {"BM_GenerateTickets/wal:0", {"BM_InsertFloor/wal:0"}},
        {"BM_GenerateTickets/wal:1", {"BM_InsertFloor/wal:1"}},
        {"BM_FilterAndWheel", {"BM_ReadFloor", "BM_UpdateFloor", "BM_DeleteFloor"}},
        {"BM_PickBest", {"BM_ReadUpdateFloor"}},
        {"BM_CheckDraw", {"BM_CheckFloor"}},
    };
    for (int N = 4; N <= 7; ++N) {
        const std::string n = "N:" + std::to_string(N);
        using Bench = void (*)(benchmark::State&);
        const std::pair<const char*, Bench> floorThenStep[] = {
            {"BM_WheelFloor", BM_ReadUpdateFloor}, {"BM_WheelReduce", BM_WheelReduce}};
        for (const auto& [name, bench] : floorThenStep)
            benchmark::RegisterBenchmark(name, bench)
                ->ArgName("N")
                ->Arg(N)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        steps.push_back({"BM_WheelReduce/" + n, {"BM_WheelFloor/" + n}});
    }
    bench::FloorRatios reporter(std::move(steps));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
