// Shared main for comparison benchmarks: runs every registered Google Benchmark, then prints one
// line per case that has both our figure and a peer's:
//   "<case>: ours <value> <unit>, <peer> <value> <unit>, ratio <ours/peer>"
// Benchmarks are named "<case>/ours" and "<case>/<peer>". The value is the items-per-second
// counter when the benchmark sets items or bytes processed (MB/s for bytes), else calls per
// second.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tarvex_bench {

struct Figure {
    double value = 0;
    std::string unit;
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.benchmark_name();
            size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            std::string case_name = name.substr(0, slash);
            std::string who = name.substr(slash + 1);
            Figure figure;
            auto bytes = run.counters.find("bytes_per_second");
            auto items = run.counters.find("items_per_second");
            if (bytes != run.counters.end()) {
                figure.value = bytes->second.value / 1e6;
                figure.unit = "MB/s";
            } else if (items != run.counters.end()) {
                figure.value = items->second.value;
                figure.unit = "items/s";
            } else {
                double seconds =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                figure.value = seconds > 0 ? 1.0 / seconds : 0;
                figure.unit = "calls/s";
            }
            auto& slot = cases_[case_name];
            if (who == "ours") {
                slot.ours = figure;
                slot.has_ours = true;
            } else {
                slot.peers.emplace_back(who, figure);
            }
            if (order_.empty() || order_.back() != case_name) order_.push_back(case_name);
        }
    }

    void PrintComparisons() const {
        std::vector<std::string> printed;
        for (const auto& name : order_) {
            bool seen = false;
            for (const auto& p : printed) seen = seen || p == name;
            if (seen) continue;
            printed.push_back(name);
            const auto& slot = cases_.at(name);
            if (!slot.has_ours) continue;
            if (slot.peers.empty()) {
                std::printf("%s: ours %.4g %s\n", name.c_str(), slot.ours.value,
                            slot.ours.unit.c_str());
                continue;
            }
            for (const auto& [peer, figure] : slot.peers) {
                double ratio = figure.value > 0 ? slot.ours.value / figure.value : 0;
                std::printf("%s: ours %.4g %s, %s %.4g %s, ratio %.3f\n", name.c_str(),
                            slot.ours.value, slot.ours.unit.c_str(), peer.c_str(), figure.value,
                            figure.unit.c_str(), ratio);
            }
        }
    }

private:
    struct Slot {
        Figure ours;
        bool has_ours = false;
        std::vector<std::pair<std::string, Figure>> peers;
    };
    std::map<std::string, Slot> cases_;
    std::vector<std::string> order_;
};

// Rates of work spent waiting (round trips) rather than computing: items per wall-clock second
// over the benchmark's loop, set when the loop ends.
struct WallRate {
    explicit WallRate(benchmark::State& s) : state(s), start(std::chrono::steady_clock::now()) {}
    ~WallRate() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > 0) {
            state.counters["items_per_second"] = static_cast<double>(state.iterations()) / seconds;
        }
    }
    benchmark::State& state;
    std::chrono::steady_clock::time_point start;
};

// A peer's figure measured outside Google Benchmark (a tool's own report), entered as the rate.
inline void ReportPeer(benchmark::State& state, double rate) {
    for (auto _ : state) {
    }
    if (rate <= 0) {
        state.SkipWithError("the peer gave no figure");
        return;
    }
    state.counters["items_per_second"] = rate;
}

inline int RunComparisons(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintComparisons();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tarvex_bench
