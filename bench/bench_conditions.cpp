// Applying a range to the sum condition (197 stored values) and recounting the custom zones of
// a history of 5,000 draws, in real files on disk (default rollback journal, as the program
// opens them).
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "filters/ConditionStorage.h"
#include "filters/CustomZoneHistory.h"

namespace {

using namespace quorvex;

constexpr int kStoredDraws = 5'000;
constexpr IssueNo kFirstIssue = 2'000'001;
constexpr int kSumCondition = 1;

// A delivered database with 5,000 draws in a folder of its own.
struct StoredHistory : bench::BenchDatabase {
    StoredHistory() : BenchDatabase("conditions") {
        bench::StoreRandomDraws(db(), kFirstIssue, kStoredDraws);
    }
};

void BM_SetConditionRangeOfTheSum(benchmark::State& state) {
    StoredHistory history;
    NoYield yield;
    const RangeMode mode = state.range(0) == 0 ? RangeMode::Replace : RangeMode::Add;
    for (auto _ : state) {
        if (!SetConditionRange(history.db(), kSumCondition, 0, 300, mode, yield))
            state.SkipWithError("range refused");
    }
    if (DescribeCondition(history.db(), kSumCondition) != "28≤值≤224")
        state.SkipWithError("the whole domain is not allowed");
}
BENCHMARK(BM_SetConditionRangeOfTheSum)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("add")
    ->Unit(benchmark::kMillisecond);

void BM_DescribeCondition(benchmark::State& state) {
    StoredHistory history;
    // Every even value alone: the longest description the sum can have.
    history.db().exec("update 参数表 set 值=0 where 参数>=1000 and 参数<2000 and 参数%2=1");
    for (auto _ : state) benchmark::DoNotOptimize(DescribeCondition(history.db(), kSumCondition));
}
BENCHMARK(BM_DescribeCondition)->Unit(benchmark::kMillisecond);

void BM_RecountCustomZoneHistory(benchmark::State& state) {
    StoredHistory history;
    NumberZones zones;
    LoadNumberZones(history.db(), zones);
    for (int n = 1; n <= 12; ++n) zones(n, NumberZones::kCustomZone) = "A";
    for (int n = 13; n <= 24; ++n) zones(n, NumberZones::kCustomZone) = "B";
    for (int n = 25; n <= 30; ++n) zones(n, NumberZones::kCustomZone) = "C";
    NoYield yield;
    for (auto _ : state) RecountCustomZoneHistory(history.db(), zones, yield);
    const int counted = history.db()
                            .execAndGet(
                                "select sum(自定义区间I+自定义区间II+自定义区间III) "
                                "from 历史记录")
                            .getInt();
    if (counted < kStoredDraws) state.SkipWithError("the history was not recounted");
    state.SetItemsProcessed(state.iterations() * kStoredDraws);
}
BENCHMARK(BM_RecountCustomZoneHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
