// The odds of a set of tickets over the 188,286,560 outcomes of a draw, for the greedy 保四型
// (555 tickets), 保五型 (7,064) and 保六型 (135,256) of the full pick, and for the full pick
// itself (6,724,520 tickets, every level certain). BM_WinningOutcomes is the exact count
// alone; BM_TicketOdds the whole figure set the tools page and the command line show, over
// the tickets in memory.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "BenchGreedyWheel.h"
#include "BenchTiming.h"
#include "pipeline/PrizeAmounts.h"
#include "pipeline/TicketChances.h"
#include "pipeline/TicketOdds.h"
#include "pipeline/WinningOutcomes.h"

namespace {

using namespace quorvex;
using bench::FullPickTickets;
using bench::Greedy;
using bench::Timed;

// N 7 stands for the full pick itself.
std::vector<CompactTicket> Tickets(int N) {
    return N == kTicketSize ? FullPickTickets() : Greedy(N);
}

void BM_WinningOutcomes(benchmark::State& state) {
    const std::vector<CompactTicket> tickets = Tickets(static_cast<int>(state.range(0)));
    NoYield yield;
    std::optional<std::vector<std::int64_t>> winning;
    Timed(state, [&] { winning = CountWinningOutcomes(tickets, PrizeTable::Default(), yield); });
    state.counters["tickets"] = static_cast<double>(tickets.size());
    state.counters["any_prize_share"] =
        static_cast<double>(winning->back()) / static_cast<double>(kAllOutcomes);
    state.counters["first_prize_share"] =
        static_cast<double>(winning->front()) / static_cast<double>(kAllOutcomes);
}

void BM_TicketOdds(benchmark::State& state) {
    const std::vector<CompactTicket> tickets = Tickets(static_cast<int>(state.range(0)));
    const PrizeMoney money = ReadPrizeMoney(PrizeTable::Default(), "2", "");
    NoYield yield;
    std::optional<TicketOdds> odds;
    Timed(state, [&] { odds = ComputeTicketOdds(tickets, PrizeTable::Default(), money, yield); });
    state.counters["tickets"] = static_cast<double>(tickets.size());
}

#define ROUNDS(bench) \
    BENCHMARK(bench)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)

ROUNDS(BM_WinningOutcomes)->ArgName("N")->Arg(4)->Arg(5)->Arg(6)->Arg(7);
ROUNDS(BM_TicketOdds)->ArgName("N")->Arg(5);

}  // namespace

BENCHMARK_MAIN();
