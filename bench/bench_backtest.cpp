// The back-test of all fifteen conditions over the latest 1,000 of 5,000 stored draws, and
// setting all fifteen from the same draws, in a real file on disk as the program opens it.
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "filters/BackTest.h"
#include "filters/ConditionStorage.h"
#include "filters/RangeFromHistory.h"

namespace {

using namespace quorvex;

constexpr int kStoredDraws = 5'000;
constexpr int kTestedDraws = 1'000;
constexpr IssueNo kFirstIssue = 2'000'001;

// Settings that keep some draws and refuse others, and members in all three custom zones.
struct StoredHistory : bench::BenchDatabase {
    StoredHistory() : BenchDatabase("backtest") {
        bench::StoreRandomDraws(db(), kFirstIssue, kStoredDraws);
        NoYield yield;
        SetConditionRange(db(), 1, 100, 160, RangeMode::Replace, yield);
        SetConditionRange(db(), 4, 14, 19, RangeMode::Replace, yield);
        SetConditionRange(db(), 7, 3, 10, RangeMode::Replace, yield);
        db().exec("UPDATE 号码特性 SET 所属自定义区间='A' WHERE 号码<=5");
        db().exec("UPDATE 号码特性 SET 所属自定义区间='B' WHERE 号码 BETWEEN 6 AND 12");
        db().exec("UPDATE 号码特性 SET 所属自定义区间='C' WHERE 号码>=30");
    }
};

void BM_BackTestAllFifteen(benchmark::State& state) {
    StoredHistory history;
    const FilterSettings allTicked;
    BackTestResult result;
    for (auto _ : state) result = RunBackTest(history.db(), allTicked, kTestedDraws);
    if (result.DrawCount() != kTestedDraws) state.SkipWithError("not every draw was tested");
    state.counters["passed_all"] = result.passedAllTicked;
    state.SetItemsProcessed(state.iterations() * kTestedDraws);
}
BENCHMARK(BM_BackTestAllFifteen)->Unit(benchmark::kMillisecond);

// Each iteration sets all fifteen conditions anew, as "按历史设置" with "全部" does.
void BM_SetAllFifteenFromTheHistory(benchmark::State& state) {
    StoredHistory history;
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    NoYield yield;
    RangesFromHistory result;
    for (auto _ : state) result = SetRangesFromHistory(history.db(), all, kTestedDraws, 90, yield);
    if (result.ranges.size() != all.size()) state.SkipWithError("not every condition was set");
}
BENCHMARK(BM_SetAllFifteenFromTheHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
