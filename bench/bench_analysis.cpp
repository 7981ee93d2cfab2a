// Rating the 35 numbers for the coming issue (counts, omissions and the 8,988 formulas of the
// kill counts) over a history of 5,000 draws in a real file on disk.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "analysis/AnalyzeNumbers.h"
#include "store/Connections.h"
#include "store/DeliveredSchema.h"
#include "store/SqliteUri.h"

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
class StoredHistory {
  public:
    StoredHistory()
        : folder_(std::filesystem::temp_directory_path() /
                  ("quorvex_bench_analysis_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder_);
        CreateDeliveredDatabase(folder_ / "lottery.db");
        db_ = OpenMainConnection(SqliteFileUri(folder_ / "lottery.db", "rw"));

        std::mt19937 random(42);
        SQLite::Transaction transaction(*db_);
        SQLite::Statement insert(*db_,
                                 "INSERT INTO 历史记录 (总期数,号码1,号码2,号码3,号码4,号码5,号码6,"
                                 "号码7,特别号,已完成) VALUES (?,?,?,?,?,?,?,?,?,'Y')");
        for (IssueNo issue = kFirstIssue; issue < kFirstIssue + kStoredDraws; ++issue) {
            const DrawNumbers numbers = bench::RandomDraw(random);
            insert.bind(1, issue);
            for (int i = 0; i < kDrawNumberCount; ++i) insert.bind(i + 2, numbers[i]);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }
    ~StoredHistory() {
        db_.reset();
        std::filesystem::remove_all(folder_);
    }

    SQLite::Database& db() { return *db_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<SQLite::Database> db_;
};

void BM_AnalyzeNumbers(benchmark::State& state) {
    StoredHistory history;
    HistoryWindow window;
    CaiPiao caiPiao;
    PerNumberTable recent;
    PerNumberTable omission;
    ClockYield yield;
    AnalysisContext ctx{history.db(), window, caiPiao, recent, omission, yield};
    for (auto _ : state) {
        if (AnalyzeNumbers(ctx, 0).result != AnalysisResult::Done)
            state.SkipWithError("analysis did not finish");
    }
}
BENCHMARK(BM_AnalyzeNumbers)->Unit(benchmark::kMillisecond);

// The formulas alone, as every assignment of HistoryRcord costs them again.
void BM_KillCounts(benchmark::State& state) {
    HistoryWindow window;
    window.SetRow(1, {3, 8, 15, 21, 27, 30, 34});
    CaiPiao caiPiao;
    caiPiao.curQS = kFirstIssue + kStoredDraws;
    caiPiao.beginBit = 1;
    ClockYield yield;
    for (auto _ : state) {
        caiPiao.SetHistoryRcord(window);
        benchmark::DoNotOptimize(caiPiao.KillCOUNT(1, yield));
    }
}
BENCHMARK(BM_KillCounts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
