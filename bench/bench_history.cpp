// Storing one draw with its statistics, refilling the distribution table and applying an
// update text of the largest size a fetch accepts, against a history of 5,000 draws; and the
// first fill of an empty history from a listing of 2,000 draws. All in real files on disk
// (default rollback journal, as the program opens them).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "BenchDatabase.h"
#include "history/DistributionDb.h"
#include "history/OnlineUpdate.h"
#include "history/SaveDraw.h"
#include "history/UpdateText.h"
#include "store/Connections.h"
#include "store/LatestIssue.h"

namespace {

using namespace quorvex;

constexpr int kStoredDraws = 5'000;
constexpr IssueNo kFirstIssue = 2'000'001;
constexpr IssueNo kLatestIssue = kFirstIssue + kStoredDraws - 1;

using bench::RandomDraw;

// A delivered history in real files on disk, in a folder of its own, with the state a
// history step works with.
class HistoryOnDisk : public bench::BenchDatabase {
  public:
    explicit HistoryOnDisk(const char* name) : BenchDatabase(name) {
        LoadNumberZones(db(), zones_);
    }

    HistoryContext Context() { return {db(), window_, caiPiao_, zones_, yield_, grid_}; }

  private:
    HistoryWindow window_;
    CaiPiao caiPiao_;
    NumberZones zones_;
    NoYield yield_;
    NoHistoryGrid grid_;
};

// A delivered database with 5,000 completed draws.
class StoredHistory : public HistoryOnDisk {
  public:
    StoredHistory() : HistoryOnDisk("history") {
        bench::StoreRandomDraws(db(), kFirstIssue, kStoredDraws);
    }
};

void BM_SaveDrawNewIssue(benchmark::State& state) {
    StoredHistory history;
    HistoryContext context = history.Context();
    const DrawNumbers numbers = {3, 11, 17, 22, 28, 31, 35, 9};
    for (auto _ : state) {
        if (!SaveDraw(context, kLatestIssue + 1, numbers)) state.SkipWithError("save failed");
        state.PauseTiming();
        history.db().exec("DELETE FROM 历史记录 WHERE 总期数=" + std::to_string(kLatestIssue + 1));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveDrawNewIssue)->Unit(benchmark::kMillisecond);

void BM_SaveDrawStoredIssue(benchmark::State& state) {
    StoredHistory history;
    HistoryContext context = history.Context();
    const std::array<DrawNumbers, 2> draws = {DrawNumbers{3, 11, 17, 22, 28, 31, 35, 9},
                                              DrawNumbers{1, 2, 4, 8, 13, 21, 34, 5}};
    std::size_t turn = 0;
    for (auto _ : state)
        if (!SaveDraw(context, kLatestIssue - kStoredDraws / 2, draws[turn++ % 2]))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveDrawStoredIssue)->Unit(benchmark::kMillisecond);

void BM_RebuildDistribution(benchmark::State& state) {
    StoredHistory history;
    const auto path = CreateDistributionDb(history.folder() / "distribution.tmp");
    const auto distribution = OpenMainConnection(BuildDistributionConnectionString(path));
    for (auto _ : state) RebuildDistribution(history.db(), *distribution);
    if (distribution->execAndGet("SELECT count(*) FROM 号码分布").getInt() != kStoredDraws)
        state.SkipWithError("the table was not refilled");
    state.SetItemsProcessed(state.iterations() * kStoredDraws);
}
BENCHMARK(BM_RebuildDistribution)->Unit(benchmark::kMillisecond);

// 4 MiB of draw lines whose issues lie far below the stored ones, then the three draws
// after the latest stored issue: what a long listing looks like to an update.
std::string FourMegabyteUpdateText() {
    constexpr std::size_t kTextBytes = 4 * 1024 * 1024;
    constexpr int kNewDraws = 3;
    std::mt19937 random(7);
    const auto line = [&](IssueNo issue) {
        const DrawNumbers numbers = RandomDraw(random);
        std::string text = "第" + std::to_string(issue) + "期";
        for (int i = 0; i < kDrawNumberCount; ++i)
            text += (i == kSpecialNumberIndex ? " + " : " ") + TwoDigits(numbers[i]);
        return text + "\r\n";
    };
    std::string newDraws;
    for (IssueNo issue = kLatestIssue + 1; issue <= kLatestIssue + kNewDraws; ++issue)
        newDraws += line(issue);
    std::string text;
    for (IssueNo issue = 1'000'001; text.size() + newDraws.size() < kTextBytes; ++issue)
        text += line(issue);
    text.resize(kTextBytes - newDraws.size());
    return text + newDraws;
}

void BM_NormaliseUpdateText4MiB(benchmark::State& state) {
    const std::string text = FourMegabyteUpdateText();
    for (auto _ : state) benchmark::DoNotOptimize(NormaliseUpdateText(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_NormaliseUpdateText4MiB)->Unit(benchmark::kMillisecond);

// Finding the issues of the window in the text and saving the three new draws. Searching the
// whole text once for each of the window's 3,011 issues took 23.5 s a run on the 2-core
// machine; one scan indexing the issues takes about 50 ms, most of it the three saves.
void BM_ApplyUpdateText4MiB(benchmark::State& state) {
    StoredHistory history;
    HistoryContext context = history.Context();
    const std::string text = NormaliseUpdateText(FourMegabyteUpdateText());
    for (auto _ : state) {
        if (ApplyUpdateText(context, text).outcome != UpdateOutcome::Stored)
            state.SkipWithError("draws not saved");
        state.PauseTiming();
        history.db().exec("DELETE FROM 历史记录 WHERE 总期数>" + std::to_string(kLatestIssue));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyUpdateText4MiB)->Unit(benchmark::kMillisecond);

// A listing of 2,000 draws from 2000001 on, 153 a year, one line a draw.
constexpr int kListedDraws = 2'000;

std::string ListingOf2000Draws() {
    std::mt19937 random(11);
    std::string text = "35选7 历年开奖\r\n";
    int listed = 0;
    for (IssueNo year = 2000; listed < kListedDraws; ++year)
        for (IssueNo sequence = 1; sequence <= 153 && listed < kListedDraws; ++sequence, ++listed) {
            const DrawNumbers numbers = RandomDraw(random);
            text += "第" + std::to_string(year * 1000 + sequence) + "期";
            for (int i = 0; i < kDrawNumberCount; ++i)
                text += (i == kSpecialNumberIndex ? " + " : " ") + TwoDigits(numbers[i]);
            text += "\r\n";
        }
    return text;
}

// An empty delivered history, as a new player has it.
class EmptyHistory : public HistoryOnDisk {
  public:
    EmptyHistory() : HistoryOnDisk("first_fill") {}
};

// The 2,000 draws of the listing saved each on its own, one transaction and one disk sync
// each, as a first fill stored them before it took them in one transaction: 33-45 s on the
// 2-core machine, nearly all of it waiting for the disk (2 s of CPU).
void BM_SaveDrawEachOnItsOwn2000(benchmark::State& state) {
    const std::string text = NormaliseUpdateText(ListingOf2000Draws());
    // Every issue of five digits or more, as an empty history reads the text.
    const auto issues = IndexUpdateIssues(text, 10'000, kHighestIssue);
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<EmptyHistory>();
        HistoryContext context = history->Context();
        state.ResumeTiming();
        for (const UpdateIssue& issue : issues)
            if (!SaveDraw(context, issue.issue, *ParseUpdateDraw(text, issue.issueEnd)))
                state.SkipWithError("save failed");
        state.PauseTiming();
        history.reset();  // the files go outside the measured time
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kListedDraws);
}
BENCHMARK(BM_SaveDrawEachOnItsOwn2000)->Unit(benchmark::kSecond)->Iterations(1);

// The first update of an empty history from the listing: finding the 2,000 draws and
// storing them with their statistics in one transaction, 0.8-1.2 s on the 2-core machine.
void BM_FirstFillFromUpdateText2000(benchmark::State& state) {
    const std::string text = NormaliseUpdateText(ListingOf2000Draws());
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<EmptyHistory>();
        HistoryContext context = history->Context();
        state.ResumeTiming();
        const OnlineUpdateResult result = ApplyUpdateText(context, text);
        if (result.outcome != UpdateOutcome::Stored || result.found != kListedDraws)
            state.SkipWithError("draws not stored");
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kListedDraws);
}
BENCHMARK(BM_FirstFillFromUpdateText2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
