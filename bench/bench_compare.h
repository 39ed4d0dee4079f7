// Shared main for comparison benchmarks: runs every registered Google Benchmark, then prints one
// line per case that has both our figure and a peer's:
//   "<case>: ours <value> <unit>, <peer> <value> <unit>, ratio <ours/peer>"
// Benchmarks are named "<case>/ours" and "<case>/<peer>". The value is the items-per-second
// counter when the benchmark sets items or bytes processed (MB/s for bytes), else calls per
// second.
//
// Goals: a benchmark states beside its registration the ratio each comparison must reach
// (SetGoal), and the line then ends with ", goal >= G" (or "<= G" for figures where lower is
// better, such as memory). Run with --check, a benchmark exits with status 1 when any ratio misses
// its goal; scripts/bench --check runs them all that way.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvex_bench {

struct Goal {
    double ratio = 0;
    bool atMost = false;  // lower is better: the ratio must not exceed the goal
};

inline std::map<std::pair<std::string, std::string>, Goal>& Goals() {
    static std::map<std::pair<std::string, std::string>, Goal> goals;
    return goals;
}

inline std::vector<std::string>& Misses() {
    static std::vector<std::string> misses;
    return misses;
}

// The ratio ours/peer that the comparison "<case>" against "<peer>" must reach (at least, or with
// atMost at most).
inline void SetGoal(const std::string& case_name, const std::string& peer, double ratio,
                    bool atMost = false) {
    Goals()[{case_name, peer}] = Goal{ratio, atMost};
}

// The goal text to append to a comparison line ("" without a goal); a missed goal is noted.
inline std::string CheckGoal(const std::string& case_name, const std::string& peer, double ratio) {
    auto it = Goals().find({case_name, peer});
    if (it == Goals().end()) return "";
    const Goal& g = it->second;
    const bool met = g.atMost ? ratio <= g.ratio : ratio >= g.ratio;
    char text[64];
    std::snprintf(text, sizeof text, ", goal %s %.2f%s", g.atMost ? "<=" : ">=", g.ratio,
                  met ? "" : " MISSED");
    if (!met) Misses().push_back(case_name + " vs " + peer);
    return text;
}

// Prints one comparison line measured outside Google Benchmark.
inline void PrintComparison(const std::string& case_name, double ours, const char* unit,
                            const std::string& peer, double theirs, const char* peer_unit) {
    const double ratio = theirs > 0 ? ours / theirs : 0;
    std::printf("%s: ours %.4g %s, %s %.4g %s, ratio %.3f%s\n", case_name.c_str(), ours, unit,
                peer.c_str(), theirs, peer_unit, ratio, CheckGoal(case_name, peer, ratio).c_str());
}

// Removes --check from the arguments; true when it was there.
inline bool TakeCheckFlag(int* argc, char** argv) {
    bool found = false;
    int out = 1;
    for (int i = 1; i < *argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            found = true;
            continue;
        }
        argv[out++] = argv[i];
    }
    *argc = out;
    return found;
}

// The exit status of a benchmark program: 1 when checking and some goal was missed.
inline int CheckStatus(bool check) {
    if (Misses().empty()) return 0;
    std::printf("%zu comparison(s) below their goal:", Misses().size());
    for (const auto& m : Misses()) std::printf(" [%s]", m.c_str());
    std::printf("\n");
    return check ? 1 : 0;
}

struct Figure {
    double value = 0;
    std::string unit;
};

// Every figure the last run reported, by "<case>/<side>", for comparisons made after the run
// (one case against another, a figure against a fixed limit).
inline std::map<std::string, Figure>& Figures() {
    static std::map<std::string, Figure> figures;
    return figures;
}

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.benchmark_name();
            // Benchmarks timed by hand or by the wall clock carry a suffix; the case and side
            // come before it.
            for (const std::string suffix : {"/manual_time", "/real_time"}) {
                if (name.size() > suffix.size() &&
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    name.resize(name.size() - suffix.size());
                }
            }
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
            Figures()[case_name + "/" + who] = figure;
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
                PrintComparison(name, slot.ours.value, slot.ours.unit.c_str(), peer, figure.value,
                                figure.unit.c_str());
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

// Runs the registered benchmarks and prints the comparisons. With check, returns 1 when a ratio
// misses its goal; after_printing runs before that verdict (for figures printed by hand).
template <class After>
int RunComparisons(int argc, char** argv, After after_printing) {
    const bool check = TakeCheckFlag(&argc, argv);
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintComparisons();
    after_printing();
    benchmark::Shutdown();
    return CheckStatus(check);
}

inline int RunComparisons(int argc, char** argv) {
    return RunComparisons(argc, argv, [] {});
}

}  // namespace tarvex_bench
