// The data behind the charts of the chart page, over a history of 5,000 draws in a real file
// on disk: what choosing an option or entering the page costs before anything is drawn.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchDatabase.h"
#include "analysis/ChartData.h"

namespace {

using namespace quorvex;

constexpr int kStoredDraws = 5'000;
constexpr int kDrawsPerYear = 150;

// Issue numbers as the draws have them: a year, then the draw's place in it.
IssueNo IssueOf(int draw) {
    return (1980 + draw / kDrawsPerYear) * 1000 + draw % kDrawsPerYear + 1;
}

// Draws with their statistic columns filled, as the charts read them.
class StoredHistory : public bench::BenchDatabase {
  public:
    StoredHistory() : BenchDatabase("charts") {
        SQLite::Database& db = this->db();
        std::mt19937 random(42);
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(
            db,
            "INSERT INTO 历史记录 VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'Y')");
        for (int draw = 0; draw < kStoredDraws; ++draw) {
            const DrawNumbers numbers = bench::RandomDraw(random);
            insert.bind(1, IssueOf(draw));
            for (int i = 0; i < kDrawNumberCount; ++i) insert.bind(i + 2, numbers[i]);
            for (int column = 10; column <= 24; ++column) insert.bind(column, draw % 7);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
        WriteNumberLabels(recent_);
        WriteNumberLabels(omission_);
    }

    std::optional<ChartData> Chart(int index) {
        return ComputeStatisticChart(db(), index, recent_, omission_);
    }

  private:
    PerNumberTable recent_;
    PerNumberTable omission_;
};

void BM_StatisticChartData(benchmark::State& state) {
    StoredHistory history;
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::optional<ChartData> chart = history.Chart(index);
        if (!chart || chart->historyEmpty) state.SkipWithError("no chart");
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(BM_StatisticChartData)->Arg(0)->Arg(1)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
