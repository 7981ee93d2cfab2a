// Rating the 35 numbers for the coming issue (counts, omissions and the 8,988 formulas of the
// kill counts) over a history of 5,000 draws in a real file on disk.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchDatabase.h"
#include "analysis/AnalyzeNumbers.h"

namespace {

using namespace quorvex;

constexpr int kStoredDraws = 5'000;
constexpr IssueNo kFirstIssue = 2'000'001;

// Reads the clock on every call, as the window's yield does to throttle its event pumping.
class ClockYield final : public Yield {
  public:
    bool Pump() override {
        last_ = std::chrono::steady_clock::now();
        return false;
    }

  private:
    std::chrono::steady_clock::time_point last_;
};

// A delivered database with 5,000 draws in a folder of its own.
struct StoredHistory : bench::BenchDatabase {
    StoredHistory() : BenchDatabase("analysis") {
        bench::StoreRandomDraws(db(), kFirstIssue, kStoredDraws);
    }
};

void BM_AnalyzeNumbers(benchmark::State& state) {
    StoredHistory history;
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    PerNumberTable recent;
    PerNumberTable omission;
    ClockYield yield;
    AnalysisContext ctx{history.db(), recentDraws, caiPiao, recent, omission, yield};
    for (auto _ : state) {
        if (AnalyzeNumbers(ctx, 0).result != AnalysisResult::Done)
            state.SkipWithError("analysis did not finish");
    }
}
BENCHMARK(BM_AnalyzeNumbers)->Unit(benchmark::kMillisecond);

// The formulas alone, as every assignment of HistoryRcord costs them again.
void BM_KillCounts(benchmark::State& state) {
    HistoryWindow recentDraws;
    recentDraws.SetRow(1, {3, 8, 15, 21, 27, 30, 34});
    CaiPiao caiPiao;
    caiPiao.curQS = kFirstIssue + kStoredDraws;
    caiPiao.beginBit = 1;
    ClockYield yield;
    for (auto _ : state) {
        caiPiao.SetHistoryRcord(recentDraws);
        benchmark::DoNotOptimize(caiPiao.KillCOUNT(1, yield));
    }
}
BENCHMARK(BM_KillCounts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
