// Shared main for comparison benchmarks: runs every registered Google Benchmark, then prints one
// line per case that has both our figure and a peer's:
//   "<case>: ours <value> <unit>, <peer> <value> <unit>, ratio <ours/peer>"
// Benchmarks are named "<case>/ours" and "<case>/<peer>". The value is the items-per-second
// counter when the benchmark sets items or bytes processed (MB/s for bytes), else calls per
// second.
//
// Goals: a benchmark states beside its registration the ratio each comparison must reach
// (SetGoal), and the line then ends with ", goal >= G" (or "<= G" for figures where lower is
// better, such as memory). A goal is judged on the median ratio. Every program ends with the line
// "N goals held, M missed" naming the misses; a goal whose comparison printed no line (its
// benchmark failed, was never registered, or its name did not parse) counts as missed. Run with
// --check, a benchmark exits with status 1 when any goal is missed; scripts/bench --check runs
// them all that way and adds up their summaries.
//
// Repeated figures: the sides of a comparison registered with RegisterInTurns (A B A B ...), a
// benchmark registered with Repetitions(n), or a comparison timed by hand several times print the
// median of each side, its spread (min-max), and the median and spread of the ratios of the
// figures taken in the same turn.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvex_bench {

struct Goal {
    double ratio = 0;
    bool atMost = false;  // lower is better: the ratio must not exceed the goal
    bool judged = false;  // a comparison line was printed for it
    bool met = false;
};

inline std::map<std::pair<std::string, std::string>, Goal>& Goals() {
    static std::map<std::pair<std::string, std::string>, Goal> goals;
    return goals;
}

// Misses a program notes by hand (a check that is not a ratio), beside the goals' own.
inline std::vector<std::string>& Misses() {
    static std::vector<std::string> misses;
    return misses;
}

// True when the run was narrowed by --benchmark_filter: goals of benchmarks left out then print
// no line and are not counted as missed.
inline bool& Filtered() {
    static bool filtered = false;
    return filtered;
}

// The ratio ours/peer that the comparison "<case>" against "<peer>" must reach (at least, or with
// atMost at most).
inline void SetGoal(const std::string& case_name, const std::string& peer, double ratio,
                    bool atMost = false) {
    Goals()[{case_name, peer}] = Goal{ratio, atMost};
}

// The goal text to append to a comparison line ("" without a goal); the goal is marked judged,
// and held or missed.
inline std::string CheckGoal(const std::string& case_name, const std::string& peer, double ratio) {
    auto it = Goals().find({case_name, peer});
    if (it == Goals().end()) return "";
    Goal& g = it->second;
    const bool met = g.atMost ? ratio <= g.ratio : ratio >= g.ratio;
    g.judged = true;
    g.met = met;
    char text[64];
    std::snprintf(text, sizeof text, ", goal %s %.2f%s", g.atMost ? "<=" : ">=", g.ratio,
                  met ? "" : " MISSED");
    return text;
}

// The median and the range of a set of figures (all zero when there are none).
struct Spread {
    double median = 0, min = 0, max = 0;
    size_t count = 0;
};

inline Spread SpreadOf(const std::vector<double>& figures) {
    Spread s;
    if (figures.empty()) return s;
    std::vector<double> values;
    values.reserve(figures.size());
    for (double f : figures) values.push_back(f);
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    s.count = n;
    return s;
}

// Prints one comparison line measured outside Google Benchmark.
inline void PrintComparison(const std::string& case_name, double ours, const char* unit,
                            const std::string& peer, double theirs, const char* peer_unit) {
    const double ratio = theirs > 0 ? ours / theirs : 0;
    std::printf("%s: ours %.4g %s, %s %.4g %s, ratio %.3f%s\n", case_name.c_str(), ours, unit,
                peer.c_str(), theirs, peer_unit, ratio, CheckGoal(case_name, peer, ratio).c_str());
}

// Prints one comparison of repeated figures: each side's median and spread, and the median and
// spread of the ratios ours[i]/theirs[i] (repetition i of both sides taken in the same turn; with
// unequal counts, the ratio of the medians). The goal is judged on the median ratio.
inline void PrintComparison(const std::string& case_name, const std::vector<double>& ours,
                            const char* unit, const std::string& peer,
                            const std::vector<double>& theirs, const char* peer_unit) {
    const Spread a = SpreadOf(ours), b = SpreadOf(theirs);
    std::vector<double> ratios;
    if (ours.size() == theirs.size()) {
        for (size_t i = 0; i < ours.size(); ++i)
            if (theirs[i] > 0) ratios.push_back(ours[i] / theirs[i]);
    }
    Spread r = SpreadOf(ratios);
    if (ratios.empty() || ratios.size() != ours.size()) {
        r = Spread{};
        r.median = r.min = r.max = b.median > 0 ? a.median / b.median : 0;
    }
    std::printf(
        "%s: ours %.4g %s (%.4g-%.4g), %s %.4g %s (%.4g-%.4g), ratio %.3f (%.3f-%.3f, %zu "
        "runs)%s\n",
        case_name.c_str(), a.median, unit, a.min, a.max, peer.c_str(), b.median, peer_unit, b.min,
        b.max, r.median, r.min, r.max, std::max(a.count, b.count),
        CheckGoal(case_name, peer, r.median).c_str());
}

// Sets the goal that the repeated figures `ours` stay within `budget` (a time in `unit`, the goal
// named `what`: "frame budget", "goal") and prints the comparison.
inline void PrintAgainstBudget(const std::string& case_name, const std::vector<double>& ours,
                               const char* unit, const std::string& what, double budget) {
    SetGoal(case_name, what, 1.0, true);
    PrintComparison(case_name, ours, unit, what, std::vector<double>(ours.size(), budget), unit);
}

// Removes --check from the arguments; true when it was there. Notes whether the run is narrowed
// by --benchmark_filter.
inline bool TakeCheckFlag(int* argc, char** argv) {
    bool found = false;
    int out = 1;
    for (int i = 1; i < *argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            found = true;
            continue;
        }
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) Filtered() = true;
        argv[out++] = argv[i];
    }
    *argc = out;
    return found;
}

// Counts the goals: held, missed (below the goal or without a line) and the names of the misses.
struct GoalTally {
    int held = 0;
    std::vector<std::string> missed;
};

inline GoalTally TallyGoals() {
    GoalTally tally;
    for (const auto& [key, goal] : Goals()) {
        const std::string name = key.first + " vs " + key.second;
        if (goal.judged && goal.met)
            ++tally.held;
        else if (goal.judged)
            tally.missed.push_back(name);
        else if (!Filtered())
            tally.missed.push_back(name + " (no line)");
    }
    for (const auto& m : Misses()) tally.missed.push_back(m);
    return tally;
}

// Prints the summary line "N goals held, M missed[: [a] [b] ...]"; the exit status of a benchmark
// program: 1 when checking and some goal was missed.
inline int CheckStatus(bool check) {
    const GoalTally tally = TallyGoals();
    std::printf("%d goals held, %zu missed", tally.held, tally.missed.size());
    if (!tally.missed.empty()) {
        std::printf(":");
        for (const auto& m : tally.missed) std::printf(" [%s]", m.c_str());
    }
    std::printf("\n");
    std::fflush(stdout);
    return check && !tally.missed.empty() ? 1 : 0;
}

// The comparison a benchmark's run belongs to. Benchmarks are registered as "<case>/<side>";
// Google Benchmark adds to the run's name the arguments, "min_time:", "min_warmup_time:",
// "iterations:", "repeats:", "process_time", "real_time" or "manual_time", "threads:" and, for
// aggregates, "_mean", "_median", "_stddev", "_cv" or a statistic of the benchmark's own. The case
// and side are taken from the registered name alone, so none of these can hide a goal; arguments,
// which make distinct cases, are kept: "<case>/<args>".
struct RunKey {
    std::string case_name;
    std::string side;
    bool valid = false;
};

inline RunKey KeyOf(const benchmark::BenchmarkReporter::Run& run) {
    RunKey key;
    const std::string& name = run.run_name.function_name;
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size()) return key;
    key.case_name = name.substr(0, slash);
    if (!run.run_name.args.empty()) key.case_name += "/" + run.run_name.args;
    key.side = name.substr(slash + 1);
    key.valid = true;
    return key;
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

// The first counter named "<unit>_per_second" of a run.
inline benchmark::UserCounters::const_iterator RateCounter(
    const benchmark::BenchmarkReporter::Run& run) {
    const std::string tail = "_per_second";
    for (auto it = run.counters.begin(); it != run.counters.end(); ++it) {
        const std::string& name = it->first;
        if (name.size() > tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            return it;
    }
    return run.counters.end();
}

// The figure of one run: items per second, MB per second, a rate of the benchmark's own unit
// ("<unit>_per_second"), or calls per second of wall time.
inline Figure FigureOf(const benchmark::BenchmarkReporter::Run& run) {
    Figure figure;
    auto bytes = run.counters.find("bytes_per_second");
    auto items = run.counters.find("items_per_second");
    if (bytes != run.counters.end()) {
        figure.value = bytes->second.value / 1e6;
        figure.unit = "MB/s";
    } else if (items != run.counters.end()) {
        figure.value = items->second.value;
        figure.unit = "items/s";
    } else if (auto rate = RateCounter(run); rate != run.counters.end()) {
        // "<unit>_per_second", a rate counter of the benchmark's own unit.
        figure.value = rate->second.value;
        figure.unit = rate->first.substr(0, rate->first.size() - 11) + "/s";
    } else {
        double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        figure.value = seconds > 0 ? 1.0 / seconds : 0;
        figure.unit = "calls/s";
    }
    return figure;
}

// One side of a comparison for RegisterInTurns: its name ("ours", the peer's) and its benchmark.
struct TurnSide {
    std::string side;
    std::function<void(benchmark::State&)> run;
};

// Registers the sides of the comparison "<case>" to run in turns, every side once per turn,
// `turns` times, so that every turn's figures are taken under the same load of the machine; each
// registration is passed to shape() (its unit, its minimum time; wall time is set here). The side
// that starts a turn moves on by one from turn to turn (ours, peer; peer, ours; ...): in a fixed
// order the same side would always run first, after the other comparisons' work, and the last
// one always into whatever load had built up during the turn. The collected figures of a side
// keep their order, so the ratios pair the figures of one turn.
template <class Shape>
void RegisterInTurns(const std::string& case_name, const std::vector<TurnSide>& sides, Shape shape,
                     int turns = 5) {
    const std::size_t count = sides.size();
    for (int turn = 0; turn < turns; ++turn) {
        for (std::size_t k = 0; k < count; ++k) {
            const TurnSide& side = sides[(static_cast<std::size_t>(turn) + k) % count];
            auto run = side.run;
            shape(benchmark::RegisterBenchmark((case_name + "/" + side.side).c_str(),
                                               [run](benchmark::State& state) { run(state); })
                      ->UseRealTime());
        }
    }
}

inline void RegisterInTurns(const std::string& case_name, const std::vector<TurnSide>& sides,
                            int turns = 5) {
    RegisterInTurns(
        case_name, sides, [](benchmark::internal::Benchmark*) {}, turns);
}

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const RunKey key = KeyOf(run);
            if (!key.valid) continue;
            // Repetitions are kept one by one; of the aggregates only the median is used, and
            // only when the repetitions themselves were not reported.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            Side& side = SideOf(key);
            const Figure figure = FigureOf(run);
            side.unit = figure.unit;
            if (median)
                side.median = figure.value;
            else
                side.values.push_back(figure.value);
            Figures()[key.case_name + "/" + key.side] = Figure{side.Median(), side.unit};
        }
    }

    void PrintComparisons() const {
        for (const auto& name : order_) {
            const auto& slot = cases_.at(name);
            const Side* ours = nullptr;
            for (const auto& side : slot) ours = side.name == "ours" ? &side : ours;
            if (ours == nullptr) continue;
            if (slot.size() == 1) {
                std::printf("%s: ours %.4g %s\n", name.c_str(), ours->Median(), ours->unit.c_str());
                continue;
            }
            for (const auto& peer : slot) {
                if (&peer == ours) continue;
                if (ours->values.size() > 1 || peer.values.size() > 1) {
                    PrintComparison(name, ours->values, ours->unit.c_str(), peer.name, peer.values,
                                    peer.unit.c_str());
                } else {
                    PrintComparison(name, ours->Median(), ours->unit.c_str(), peer.name,
                                    peer.Median(), peer.unit.c_str());
                }
            }
        }
    }

private:
    struct Side {
        std::string name;
        std::string unit;
        std::vector<double> values;  // one per repetition
        double median = 0;           // the median aggregate, when only aggregates came
        double Median() const { return values.empty() ? median : SpreadOf(values).median; }
    };

    Side& SideOf(const RunKey& key) {
        auto [it, added] = cases_.try_emplace(key.case_name);
        if (added) order_.push_back(key.case_name);
        for (auto& side : it->second)
            if (side.name == key.side) return side;
        it->second.push_back(Side{key.side, "", {}, 0});
        return it->second.back();
    }

    std::map<std::string, std::vector<Side>> cases_;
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
