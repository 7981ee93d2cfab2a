// The five history-free features over every ticket of the full pick (35 choose 7), held
// in memory the way the filter passes hold them: seven bytes per ticket.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "BenchTickets.h"
#include "model/Features.h"

namespace {

using quorvex::CompactTicket;
using quorvex::kTicketSize;
using quorvex::TicketNumbers;

// Gathers the tickets by storing 1..7 first and then each ticket NextTicket produces, until it
// returns false; the reserve is sized for C(35,7) = 6,724,520.
std::vector<CompactTicket> EveryTicket() {
    std::vector<CompactTicket> tickets;
    tickets.reserve(6'724'520);
    CompactTicket t{};
    for (int i = 0; i < kTicketSize; ++i) t[i] = static_cast<std::uint8_t>(i + 1);
    do {
        tickets.push_back(t);
    } while (quorvex::bench::NextTicket(t));
    return tickets;
}

// Built once on the first call and shared by every benchmark here. At seven bytes a ticket it
// takes about 47 MB, and it is built before any timed loop starts.
const std::vector<CompactTicket>& Tickets() {
    static const std::vector<CompactTicket> tickets = EveryTicket();
    return tickets;
}

// Runs for each ticket inside the timed loop, so widening to TicketNumbers is part of every
// measured time.
TicketNumbers Widen(const CompactTicket& t) {
    return {t[0], t[1], t[2], t[3], t[4], t[5], t[6]};
}

template <typename Feature>
void MeasureEveryTicket(benchmark::State& state, Feature feature) {
    const std::vector<CompactTicket>& tickets = Tickets();
    for (auto _ : state) {
        // Every result is added into a 64-bit total that goes to DoNotOptimize, so the compiler
        // cannot drop the feature calls.
        std::int64_t total = 0;
        for (const CompactTicket& ticket : tickets) total += feature(Widen(ticket));
        benchmark::DoNotOptimize(total);
        benchmark::ClobberMemory();
    }
    // SetItemsProcessed turns this into tickets per second over all passes.
    const auto perPass = static_cast<std::int64_t>(tickets.size());
    state.SetItemsProcessed(state.iterations() * perPass);
    state.counters["tickets"] = static_cast<double>(perPass);
    // Shown as a time with its unit, for example "2.75ns".
    state.counters["per_ticket"] = benchmark::Counter(
        static_cast<double>(perPass),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each feature goes in as a lambda, so it is inlined into the loop as in the filter passes.
void BM_TicketSum(benchmark::State& state) {
    MeasureEveryTicket(state, [](const TicketNumbers& x) { return quorvex::TicketSum(x); });
}
void BM_TicketSpan(benchmark::State& state) {
    MeasureEveryTicket(state, [](const TicketNumbers& x) { return quorvex::TicketSpan(x); });
}
void BM_TicketOddCount(benchmark::State& state) {
    MeasureEveryTicket(state, [](const TicketNumbers& x) { return quorvex::TicketOddCount(x); });
}
void BM_TicketAcValue(benchmark::State& state) {
    MeasureEveryTicket(state, [](const TicketNumbers& x) { return quorvex::TicketAcValue(x); });
}
void BM_TicketConsecutiveCount(benchmark::State& state) {
    MeasureEveryTicket(state,
                       [](const TicketNumbers& x) { return quorvex::TicketConsecutiveCount(x); });
}
void BM_AllFiveFeatures(benchmark::State& state) {
    // Computes all five features of each ticket in one pass over the vector.
    MeasureEveryTicket(state, [](const TicketNumbers& x) {
        return quorvex::TicketSum(x) + quorvex::TicketSpan(x) + quorvex::TicketOddCount(x) +
               quorvex::TicketAcValue(x) + quorvex::TicketConsecutiveCount(x);
    });
}

// The library picks the number of passes for each registration; the ticket vector is still built
// only once.
BENCHMARK(BM_TicketSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TicketSpan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TicketOddCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TicketAcValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TicketConsecutiveCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllFiveFeatures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
