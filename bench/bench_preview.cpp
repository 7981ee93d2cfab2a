// The condition page's preview on the full pick (6,724,520 tickets) with all fifteen
// conditions ticked over a stored history of 1,000 draws: reading what it needs from the
// database on the window's thread, and the count on one thread and on both cores.
#include <benchmark/benchmark.h>

#include <atomic>
#include <numeric>

#include "BenchDatabase.h"
#include "filters/ConditionStorage.h"
#include "filters/LivePreview.h"

namespace {

using namespace quorvex;

constexpr int kStoredDraws = 1'000;
constexpr int kRecentDraws = 100;
constexpr IssueNo kFirstIssue = 2'000'001;
constexpr std::int64_t kFullPick = 6'724'520;

// Settings that keep a part of the tickets, so every condition is looked at for many of them.
struct PreviewHistory : bench::BenchDatabase {
    PreviewHistory() : BenchDatabase("preview") {
        bench::StoreRandomDraws(db(), kFirstIssue, kStoredDraws);
        NoYield yield;
        SetConditionRange(db(), 1, 90, 170, RangeMode::Replace, yield);
        SetConditionRange(db(), 4, 12, 21, RangeMode::Replace, yield);
        SetConditionRange(db(), 7, 3, 30, RangeMode::Replace, yield);
        db().exec("UPDATE 号码特性 SET 所属自定义区间='A' WHERE 号码<=5");
        db().exec("UPDATE 号码特性 SET 所属自定义区间='B' WHERE 号码 BETWEEN 6 AND 12");
        db().exec("UPDATE 号码特性 SET 所属自定义区间='C' WHERE 号码>=30");
        LoadNumberZones(db(), zones);
    }
    PreviewInput Read() {
        std::vector<int> all(kHighestNumber);
        std::iota(all.begin(), all.end(), 1);
        return ReadPreviewInput(db(), all, {}, FilterSettings{}, zones, kRecentDraws);
    }
    NumberZones zones;
};

void BM_ReadPreviewInput(benchmark::State& state) {
    PreviewHistory history;
    for (auto _ : state) benchmark::DoNotOptimize(history.Read());
}
BENCHMARK(BM_ReadPreviewInput)->Unit(benchmark::kMillisecond);

// Argument: threads.
void BM_CountFullPick(benchmark::State& state) {
    PreviewHistory history;
    const PreviewInput input = history.Read();
    const std::atomic<bool> cancel{false};
    std::optional<PreviewResult> result;
    for (auto _ : state) result = ComputePreview(input, cancel, static_cast<int>(state.range(0)));
    if (!result) state.SkipWithError("cancelled");
    state.counters["kept"] = static_cast<double>(result->tickets);
    state.SetItemsProcessed(state.iterations() * kFullPick);
}
BENCHMARK(BM_CountFullPick)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
