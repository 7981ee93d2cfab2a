#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace quorvex::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The middle of the figures of several rounds, the steadiest on a shared machine.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The most memory the process has held so far.
inline double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Each iteration's time is the step's alone (the benchmark uses manual time), and the peak
// memory is reported beside it.
template <typename Step>
void Timed(benchmark::State& state, Step step) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        step();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

}  // namespace quorvex::bench
