// One ticket explained over a full pick's issue (all 35 numbers, no banker: 6,724,520 rows of
// 日志表) with the narrow settings of bench_pipeline, which drop most tickets, so most
// explanations look for the nearest kept tickets too; and over the greedy 保五型 of the full
// pick (7,064 rows) stored after it as an issue of its own, where a ticket the wheel dropped
// reads the kept tickets that share five numbers with it. BM_NearestKept is the search for the
// nearest kept tickets alone, also where the settings keep no ticket at all. Every round explains
// another random ticket; the first round builds the database (about ten seconds).
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "BenchTickets.h"
#include "BenchTiming.h"
#include "filters/IssueConditions.h"
#include "filters/NearestKept.h"
#include "pipeline/ExplainTicket.h"
#include "pipeline/PickMasks.h"
#include "pipeline/wheel/WheelCover.h"

namespace {

using namespace quorvex;
using bench::Timed;

constexpr IssueNo kFullPickIssue = 2006042;
constexpr IssueNo kWheeledIssue = 2006043;
constexpr int kRounds = 20;

PickMasks FullPick() {
    PickMasks pick;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) pick.numbers |= std::uint64_t{1} << n;
    return pick;
}

struct Tables {
    Tables() : database("explain") {
        SQLite::Database& db = database.db();
        bench::StoreRandomDraws(db, kFullPickIssue - 10, 10);
        bench::StoreNarrowSettings(db);
        LoadNumberZones(db, zones);
        bench::InsertFullPick(db, kFullPickIssue);
        const std::vector<CompactTicket> all = PickTickets(FullPick());
        NoYield yield;
        const std::vector<std::int16_t> marks = GreedyWheel(all, 5, yield);
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db,
                                 "INSERT INTO 日志表 (ID,序号,总期数,号码1,号码2,号码3,号码4,号码5,"
                                 "号码6,号码7,过滤标记,缩水标记) VALUES (?,?,?,?,?,?,?,?,?,?,1,5)");
        int id = static_cast<int>(all.size());
        int serial = 0;
        for (std::size_t t = 0; t < all.size(); ++t) {
            if (marks[t] <= 0) continue;
            insert.bind(1, ++id);
            insert.bind(2, ++serial);
            insert.bind(3, kWheeledIssue);
            for (int i = 0; i < kTicketSize; ++i) insert.bind(4 + i, all[t][i]);
            insert.exec();
            insert.reset();
        }
        transaction.commit();
    }
    bench::BenchDatabase database;
    FilterSettings filters;  // every condition ticked
    NumberZones zones;
};

Tables& SharedTables() {
    static Tables tables;
    return tables;
}

CompactTicket RandomTicket(std::mt19937& random) {
    std::vector<int> numbers(kHighestNumber);
    std::iota(numbers.begin(), numbers.end(), kLowestNumber);
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::sort(numbers.begin(), numbers.begin() + kTicketSize);
    CompactTicket ticket{};
    std::copy_n(numbers.begin(), kTicketSize, ticket.begin());
    return ticket;
}

void BM_Explain(benchmark::State& state) {
    Tables& tables = SharedTables();
    const IssueNo issue = state.range(0) == 0 ? kFullPickIssue : kWheeledIssue;
    std::mt19937 random(42);
    int dropped = 0;
    int wheelDropped = 0;
    int rounds = 0;
    Timed(state, [&] {
        const Explanation e =
            ExplainTicket(tables.database.db(), {issue, RandomTicket(random), tables.filters,
                                                 tables.zones, FullPick(), PrizeTable::Default()});
        ++rounds;
        dropped += e.droppedBy ? 1 : 0;
        wheelDropped += e.wheel && !e.wheel->kept ? 1 : 0;
    });
    state.counters["dropped_share"] = static_cast<double>(dropped) / rounds;
    state.counters["wheel_dropped_share"] = static_cast<double>(wheelDropped) / rounds;
}

// Argument 1: a sum no ticket has, so every ticket of 35 is looked at and none is kept.
void BM_NearestKept(benchmark::State& state) {
    Tables& tables = SharedTables();
    SQLite::Database& db = tables.database.db();
    SQLite::Transaction keepSettings(db);
    if (state.range(0) == 1) db.exec("UPDATE 参数表 SET 值=0 WHERE 参数/1000=1");
    const IssueConditions conditions(db, kFullPickIssue, tables.filters, tables.zones);
    std::mt19937 random(7);
    int changed = 0;
    int rounds = 0;
    Timed(state, [&] {
        changed += FindNearestKept(conditions, RandomTicket(random)).changed;
        ++rounds;
    });
    state.counters["mean_changed"] = static_cast<double>(changed) / rounds;
}

}  // namespace

#define ROUNDS(bench) \
    BENCHMARK(bench)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond)

ROUNDS(BM_Explain)->Arg(0)->Arg(1);
ROUNDS(BM_NearestKept)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
