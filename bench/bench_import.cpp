// Importing a history file of 5,000 draws, one CSV line each, into an empty history: reading
// and checking the lines, comparing them with the stored history and storing them with their
// statistics in one transaction, then refilling the distribution table. In real files on
// disk (default rollback journal, as the program opens them). 0.56 s on the 2-core machine;
// 1.6 s while the window of each draw read every stored issue up to it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "BenchDatabase.h"
#include "history/DistributionDb.h"
#include "history/HistoryImport.h"
#include "store/Connections.h"

namespace {

using namespace quorvex;

constexpr int kFileDraws = 5'000;

// 5,000 draws from 1990001 on, 153 a year, under a header line.
std::string CsvOf5000Draws() {
    std::mt19937 random(13);
    std::string text = "期号,号码1,号码2,号码3,号码4,号码5,号码6,号码7,特别号\r\n";
    int listed = 0;
    for (IssueNo year = 1990; listed < kFileDraws; ++year)
        for (IssueNo sequence = 1; sequence <= 153 && listed < kFileDraws; ++sequence, ++listed) {
            const DrawNumbers numbers = bench::RandomDraw(random);
            text += std::to_string(year * 1000 + sequence);
            for (auto number : numbers) text += "," + TwoDigits(number);
            text += "\r\n";
        }
    return text;
}

// An empty delivered history and its distribution table in a folder of their own.
class EmptyHistory : public bench::BenchDatabase {
  public:
    EmptyHistory()
        : BenchDatabase("import"),
          distribution_(OpenMainConnection(BuildDistributionConnectionString(
              CreateDistributionDb(folder() / "distribution.tmp")))) {
        LoadNumberZones(db(), zones_);
    }

    HistoryContext Context() { return {db(), window_, caiPiao_, zones_, yield_, grid_}; }
    SQLite::Database& distribution() { return *distribution_; }

  private:
    std::unique_ptr<SQLite::Database> distribution_;
    HistoryWindow window_;
    CaiPiao caiPiao_;
    NumberZones zones_;
    NoYield yield_;
    NoHistoryGrid grid_;
};

void BM_ImportCsv5000IntoEmptyHistory(benchmark::State& state) {
    const std::string text = CsvOf5000Draws();
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<EmptyHistory>();
        HistoryContext context = history->Context();
        state.ResumeTiming();
        const HistoryImportPlan plan = PlanHistoryImport(history->db(), ReadHistoryText(text));
        if (plan.newDraws != kFileDraws || !plan.skipped.empty())
            state.SkipWithError("the file was misread");
        if (!ImportHistory(context, history->distribution(), plan).stored)
            state.SkipWithError("draws not stored");
        state.PauseTiming();
        history.reset();  // the files go outside the measured time
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFileDraws);
}
BENCHMARK(BM_ImportCsv5000IntoEmptyHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
