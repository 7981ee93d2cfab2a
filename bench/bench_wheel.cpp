// The wheel report and the smaller wheel over the full pick (all 35 numbers, no banker:
// 6,724,520 tickets), against the greedy 保四型 (555 tickets) and 保五型 (7,064) of it.
// BM_BestMatches counts every draw of 35 against the tickets; BM_FindHoles checks the
// guarantee over the full pick; BM_Refilter works out the filtered set again through the
// filter core with the fifteen passes ticked, with every value allowed and with the narrow
// settings of bench_pipeline (about a tenth survives); BM_WheelReport is the whole report as the
// page or the command line runs it, over a database, also for a wheel of the narrow settings'
// tickets, which leaves most of the pick uncovered to be filtered again; BM_OptimizeWheel is the
// whole "优化缩水" step with its default 30 s; BM_SmallerWheel searches for a smaller wheel for
// 60 s (the budget is the argument, in seconds) and reports the counts reached.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchGreedyWheel.h"
#include "BenchSupport.h"
#include "BenchTiming.h"
#include "filters/FilterSettings.h"
#include "model/NumberZones.h"
#include "pipeline/PickMasks.h"
#include "pipeline/QuietDriverView.h"
#include "pipeline/wheel/CoverSearch.h"
#include "pipeline/wheel/Refilter.h"
#include "pipeline/wheel/SmallerWheel.h"
#include "pipeline/wheel/WheelCover.h"
#include "pipeline/wheel/WheelCoverage.h"
#include "pipeline/wheel/WheelReport.h"

namespace {

using namespace quorvex;
using bench::Clock;
using bench::FullPick;
using bench::FullPickTickets;
using bench::Greedy;
using bench::Seconds;
using bench::Timed;

constexpr IssueNo kIssue = 2006042;

void BM_BestMatches(benchmark::State& state) {
    const std::vector<CompactTicket> kept = Greedy(static_cast<int>(state.range(0)));
    NoYield yield;
    std::optional<BestMatches> matches;
    Timed(state, [&] { matches = CountBestMatches(kept, FullPick(), yield); });
    state.counters["tickets"] = static_cast<double>(kept.size());
    for (int k = kLowestReportedMatch; k <= kTicketSize; ++k)
        state.counters["draws_" + std::to_string(k)] =
            static_cast<double>(matches->allDraws.atLeast[k]);
}

void BM_FindHoles(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const std::vector<CompactTicket> kept = Greedy(N);
    WheelHoles holes;
    Timed(state, [&] { holes = FindHoles(kept, FullPickTickets(), N); });
    state.counters["holes"] = static_cast<double>(holes.count);
}

// What a step needs over a database with the greedy 保N型 of the full pick stored for the
// issue; with the narrow settings, of the tickets they leave of it (about a tenth).
struct WheeledIssue {
    WheeledIssue(int N, bool narrow) : database("wheel") {
        bench::StoreRandomDraws(database.db(), kIssue - 10, 10);
        LoadNumberZones(database.db(), zones);
        if (narrow) bench::StoreNarrowSettings(database.db());
        const std::vector<CompactTicket> kept =
            narrow
                ? Greedy(N,
                         RefilterTickets(context, kIssue, FullPickTickets(), {filters, zones}).kept)
                : Greedy(N);
        SQLite::Transaction transaction(database.db());
        SQLite::Statement insert(database.db(),
                                 "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                                 "号码6,号码7,过滤标记,缩水标记) VALUES (?,?,?,?,?,?,?,?,?,?,1,?)");
        int id = 0;
        for (const CompactTicket& ticket : kept) {
            ++id;
            insert.bind(1, id);
            insert.bind(2, id);
            insert.bind(3, kIssue);
            for (int i = 0; i < kTicketSize; ++i) insert.bind(4 + i, ticket[i]);
            insert.bind(11, N);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }
    bench::BenchDatabase database;
    HistoryWindow recentDraws;
    CaiPiao caiPiao;
    bench::CountingDialogs dialogs;
    NoYield yield;
    Quiet<PipelineView> view;
    PipelineContext context{database.db(), recentDraws, caiPiao, dialogs, yield, view};
    FilterSettings filters;  // every condition ticked
    NumberZones zones;
};

void BM_Refilter(benchmark::State& state) {
    WheeledIssue issue(5, state.range(0) != 0);
    Refiltered filtered;
    Timed(state, [&] {
        filtered =
            RefilterTickets(issue.context, kIssue, FullPickTickets(), {issue.filters, issue.zones});
    });
    state.counters["kept"] = static_cast<double>(filtered.kept.size());
}

void BM_WheelReport(benchmark::State& state) {
    WheeledIssue issue(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::optional<WheelReport> report;
    Timed(state, [&] {
        report = ReportWheel(issue.context, {kIssue, FullPick(), {issue.filters, issue.zones}});
    });
    if (!report || !report->guarantee) return state.SkipWithError("no report");
    state.counters["tickets"] = static_cast<double>(report->tickets);
    state.counters["uncovered"] = static_cast<double>(report->guarantee->uncovered);
    state.counters["holes"] = static_cast<double>(report->guarantee->holes.count);
}

void BM_SmallerWheel(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const std::vector<CompactTicket> kept = Greedy(N);
    NoYield yield;
    CoverSearchResult result;
    std::vector<std::pair<double, std::size_t>> steps;
    Timed(state, [&] {
        const Clock::time_point start = Clock::now();
        result = SearchSmallerCover(
            FullPickTickets(), kept, N, std::chrono::seconds(state.range(1)), yield,
            [&](std::size_t size) { steps.emplace_back(Seconds(Clock::now() - start), size); });
    });
    const WheelHoles holes = FindHoles(result.cover, FullPickTickets(), N);
    if (holes.count != 0) return state.SkipWithError("the smaller wheel left holes");
    state.counters["before"] = static_cast<double>(kept.size());
    state.counters["after"] = static_cast<double>(result.cover.size());
    for (double share : {0.25, 0.5}) {
        std::size_t size = kept.size();
        for (const auto& [seconds, reached] : steps)
            if (seconds <= share * static_cast<double>(state.range(1))) size = reached;
        state.counters["after_" + std::to_string(static_cast<int>(share * 100)) + "pct"] =
            static_cast<double>(size);
    }
}

// The whole "优化缩水" step over the database with the default budget: the filtered set worked
// out again through the fifteen passes, the check of the wheel, the search, the rewrite.
void BM_OptimizeWheel(benchmark::State& state) {
    WheeledIssue issue(static_cast<int>(state.range(0)), false);
    SmallerWheelOutcome outcome;
    Timed(state, [&] {
        outcome = OptimizeWheel(issue.context, {kIssue,
                                                FullPick(),
                                                {issue.filters, issue.zones},
                                                std::chrono::seconds(state.range(1))});
    });
    if (!outcome.searched) return state.SkipWithError("no search");
    state.counters["before"] = outcome.before;
    state.counters["after"] = outcome.after;
}

#define ONCE(bench) BENCHMARK(bench)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond)

ONCE(BM_BestMatches)->ArgName("N")->Arg(4)->Arg(5);
ONCE(BM_FindHoles)->ArgName("N")->Arg(4)->Arg(5);
ONCE(BM_Refilter)->ArgName("narrow")->Arg(0)->Arg(1);
ONCE(BM_WheelReport)->ArgNames({"N", "narrow"})->Args({4, 0})->Args({5, 0})->Args({5, 1});
ONCE(BM_OptimizeWheel)->ArgNames({"N", "seconds"})->Args({5, 30});
ONCE(BM_SmallerWheel)->ArgNames({"N", "seconds"})->Args({4, 60})->Args({5, 60});

}  // namespace

BENCHMARK_MAIN();
