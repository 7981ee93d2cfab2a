#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvex::bench {

// A console reporter that keeps every benchmark's time (the least over repetitions: on a shared
// machine a run is only ever slowed by others, never sped up) and, at the end, prints each
// step's time beside the floor of the work it must do, both measured in this run: a step is "name"
// (function name, or function/args), a floor the sum of one or more floor benchmarks. A step or
// floor not in this run (see --benchmark_filter) is left out.
class FloorRatios : public benchmark::ConsoleReporter {
  public:
    struct Step {
        std::string step;
        std::vector<std::string> floor;
    };

    explicit FloorRatios(std::vector<Step> steps)
        : ConsoleReporter(OO_None), steps_(std::move(steps)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            seconds_[name].push_back(run.real_accumulated_time /
                                     static_cast<double>(run.iterations));
        }
    }

    void PrintSummary() const {
        bool header = false;
        for (const Step& s : steps_) {
            const auto step = seconds_.find(s.step);
            if (step == seconds_.end()) continue;
            double floor = 0;
            std::string parts;
            bool complete = true;
            for (const std::string& f : s.floor) {
                const auto found = seconds_.find(f);
                if (found == seconds_.end()) {
                    complete = false;
                    break;
                }
                floor += *std::min_element(found->second.begin(), found->second.end());
                parts += (parts.empty() ? "" : " + ") + f;
            }
            if (!complete) continue;
            if (!header) {
                std::printf("\nEach step beside the floor of its work, measured in this run:\n");
                header = true;
            }
            const double took = *std::min_element(step->second.begin(), step->second.end());
            std::printf("%-28s %7.2f s  floor %7.2f s  ratio %5.2fx  (%s)\n", s.step.c_str(), took,
                        floor, took / floor, parts.c_str());
        }
    }

  private:
    std::vector<Step> steps_;
    std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace quorvex::bench
