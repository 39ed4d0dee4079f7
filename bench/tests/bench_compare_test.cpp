// The comparison main of the benchmarks: every name Google Benchmark can give a run still finds
// its goal, repetitions give a median and a spread, and a goal without a line is a miss.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_compare.h"

namespace {

using tarvex_bench::CollectingReporter;

// The item count is set after the loop, when the number of iterations is final.
void Spin(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

// With UseManualTime the library takes its time from SetIterationTime, so each iteration has to
// report one. The fixed microsecond makes two iterations count as 2 microseconds, however long
// they really took.
void ManualSpin(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(1e-6);
    state.SetItemsProcessed(state.iterations());
}

// Runs the benchmarks whose names match `filter` with the collecting reporter, its output (the
// per-run table and the comparison lines) captured; returns the comparison lines.
std::string RunCollected(const std::string& filter) {
    benchmark::SetBenchmarkFilter(filter);
    CollectingReporter reporter;
    ::testing::internal::CaptureStdout();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Flushed while the first capture is still open, so the per-run table is dropped with it and
    // can't mix with the comparison lines caught by the second.
    std::fflush(stdout);
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    reporter.PrintComparisons();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

// Goals, misses, the filter flag and the benchmark registry are shared by the whole process. Each
// test of this fixture therefore starts from empty ones, or the goals and runs of an earlier test
// would change its tallies.
class BenchCompare : public ::testing::Test {
protected:
    void SetUp() override {
        tarvex_bench::Goals().clear();
        tarvex_bench::Misses().clear();
        tarvex_bench::Filtered() = false;
        benchmark::ClearRegisteredBenchmarks();
    }
    void TearDown() override { benchmark::ClearRegisteredBenchmarks(); }

    // "<case>/ours" and "<case>/peer", both shaped by `shape`.
    template <class Shape>
    void RegisterPair(const std::string& case_name, Shape shape,
                      void (*fn)(benchmark::State&) = Spin) {
        // The same shape goes to both sides, so both run names get the same suffixes and can be
        // paired.
        shape(benchmark::RegisterBenchmark((case_name + "/ours").c_str(), fn));
        shape(benchmark::RegisterBenchmark((case_name + "/peer").c_str(), fn));
    }
};

// Options such as fixed iterations, repetitions or threads make Google Benchmark lengthen the run
// name, for example CaseIterations/ours/iterations:3. The goals are set under the bare case name,
// so each row checks that its suffixes are taken off again.
TEST_F(BenchCompare, EverySuffixGoogleBenchmarkAddsStillFindsTheGoal) {
    using B = benchmark::internal::Benchmark;
    struct Row {
        const char* name;
        // Plain function pointers are enough here because none of the lambdas in the rows captures
        // anything.
        void (*shape)(B*);
        void (*fn)(benchmark::State&);
    };
    const std::vector<Row> rows = {
        {"Plain", [](B* b) { b->Iterations(5); }, Spin},
        {"Iterations", [](B* b) { b->Iterations(3); }, Spin},
        {"MinTime", [](B* b) { b->MinTime(0.001); }, Spin},
        {"MinWarmup", [](B* b) { b->MinTime(0.001)->MinWarmUpTime(0.001); }, Spin},
        {"Repeats", [](B* b) { b->Iterations(2)->Repetitions(3); }, Spin},
        {"AggregatesOnly",
         [](B* b) { b->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true); }, Spin},
        {"DisplayAggregatesOnly",
         [](B* b) { b->Iterations(2)->Repetitions(3)->DisplayAggregatesOnly(true); }, Spin},
        {"Threads", [](B* b) { b->Iterations(2)->Threads(2); }, Spin},
        {"RealTime", [](B* b) { b->Iterations(2)->UseRealTime(); }, Spin},
        {"ProcessTime", [](B* b) { b->Iterations(2)->MeasureProcessCPUTime(); }, Spin},
        {"ProcessRealTime", [](B* b) { b->Iterations(2)->MeasureProcessCPUTime()->UseRealTime(); },
         Spin},
        {"ManualTime", [](B* b) { b->Iterations(2)->UseManualTime(); }, ManualSpin},
        {"Everything",
         [](B* b) {
             // Combines several suffixes in one name, and the custom statistic adds an aggregate
             // run of its own beside the built-in ones.
             b->Iterations(2)->Repetitions(2)->Threads(2)->UseRealTime()->ComputeStatistics(
                 "max", [](const std::vector<double>& v) { return v.empty() ? 0.0 : v.back(); });
         },
         Spin},
    };
    for (const auto& row : rows) {
        RegisterPair(std::string("Case") + row.name, row.shape, row.fn);
        // The goal only has to be found, not met by speed: two iterations on two threads of a
        // loaded machine once gave a ratio of 0.004, so any ratio above zero holds it.
        tarvex_bench::SetGoal(std::string("Case") + row.name, "peer", 1e-9);
    }
    const std::string lines = RunCollected("Case.*");
    for (const auto& row : rows) {
        // The colon directly after the case name shows that no suffix is left in it.
        const std::string head = std::string("Case") + row.name + ": ours ";
        EXPECT_NE(lines.find(head), std::string::npos) << row.name << "\n" << lines;
    }
    const auto tally = tarvex_bench::TallyGoals();
    // One goal per row, so a single row that isn't matched lowers this count.
    EXPECT_EQ(tally.held, static_cast<int>(rows.size())) << lines;
    EXPECT_TRUE(tally.missed.empty()) << lines;
}

// An argument stays in the case name while the iterations suffix goes: Fill/ours with 8 becomes
// the case Fill/8.
TEST_F(BenchCompare, ArgumentsMakeCasesOfTheirOwn) {
    benchmark::RegisterBenchmark("Fill/ours", Spin)->Arg(8)->Arg(16)->Iterations(2);
    benchmark::RegisterBenchmark("Fill/peer", Spin)->Arg(8)->Arg(16)->Iterations(2);
    tarvex_bench::SetGoal("Fill/16", "peer", 0.01);
    const std::string lines = RunCollected("Fill.*");
    EXPECT_NE(lines.find("Fill/8: ours "), std::string::npos) << lines;
    EXPECT_NE(lines.find("Fill/16: ours "), std::string::npos) << lines;
    // Fill/8 prints a line but has no goal, so only Fill/16 is counted.
    EXPECT_EQ(tarvex_bench::TallyGoals().held, 1);
}

TEST_F(BenchCompare, RepetitionsPrintMedianAndSpread) {
    RegisterPair("Reps", [](auto* b) { b->Iterations(2)->Repetitions(5); });
    const std::string lines = RunCollected("Reps.*");
    EXPECT_NE(lines.find("5 runs)"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Reps: ours "), std::string::npos) << lines;
}

TEST_F(BenchCompare, SidesInTurnsRunAlternatelyAndPairTheirFigures) {
    std::vector<std::string> order;
    auto side = [&order](const char* name) {
        // The lambda keeps a reference to the order vector, which lives until the test ends and so
        // outlasts the run. A name is noted once per call of the function, not once per iteration.
        return tarvex_bench::TurnSide{name, [&order, name](benchmark::State& state) {
                                          order.push_back(name);
                                          Spin(state);
                                      }};
    };
    // The fixed iteration count matters: without it the library may call a function several times
    // to find a count, and each call would add a name. Three turns of two sides give six names.
    tarvex_bench::RegisterInTurns(
        "Turns", {side("ours"), side("peer")},
        [](benchmark::internal::Benchmark* b) { b->Iterations(2); }, 3);
    tarvex_bench::SetGoal("Turns", "peer", 0.01);
    const std::string lines = RunCollected("Turns.*");
    // The side that starts a turn changes from turn to turn.
    EXPECT_EQ(order, (std::vector<std::string>{"ours", "peer", "peer", "ours", "ours", "peer"}));
    // The line break right after the goal also proves that no MISSED mark follows it.
    EXPECT_NE(lines.find("3 runs), goal >= 0.01\n"), std::string::npos) << lines;
    EXPECT_EQ(tarvex_bench::TallyGoals().held, 1);
}

TEST_F(BenchCompare, GoalWithoutALineIsMissedUnlessFiltered) {
    RegisterPair("Present", [](auto* b) { b->Iterations(2); });
    // A side that fails, and a case that was never registered.
    benchmark::RegisterBenchmark("Failing/ours", [](benchmark::State& state) {
        // The loop runs through before the error is reported; the run then counts as failed and
        // its pair gets no comparison line.
        for (auto _ : state) {
        }
        state.SkipWithError("no figure");
    })->Iterations(1);
    benchmark::RegisterBenchmark("Failing/peer", Spin)->Iterations(2);
    tarvex_bench::SetGoal("Present", "peer", 0.01);
    tarvex_bench::SetGoal("Failing", "peer", 0.01);
    tarvex_bench::SetGoal("Absent", "peer", 0.01);
    RunCollected(".*");
    auto tally = tarvex_bench::TallyGoals();
    EXPECT_EQ(tally.held, 1);
    // The expected list is in alphabetical order, although Failing was given its goal before
    // Absent.
    EXPECT_EQ(tally.missed,
              (std::vector<std::string>{"Absent vs peer (no line)", "Failing vs peer (no line)"}));

    ::testing::internal::CaptureStdout();
    const int status = tarvex_bench::CheckStatus(true);
    const std::string summary = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(summary,
              "1 goals held, 2 missed: [Absent vs peer (no line)] [Failing vs peer (no line)]\n");

    // With a filter on, a case may be left out on purpose, so the same two goals without a line no
    // longer count as missed.
    tarvex_bench::Filtered() = true;
    tally = tarvex_bench::TallyGoals();
    EXPECT_TRUE(tally.missed.empty());
}

TEST_F(BenchCompare, GoalsAreJudgedOnTheMedianRatio) {
    // Five turns: the ratios are 1, 1, 1, 0.1, 0.1 (median 1); the medians of the sides alone
    // would give 10/10.
    tarvex_bench::SetGoal("Median", "peer", 0.9);
    // The last argument turns the goal into an upper limit: the ratio 3.0 / 1.0 = 3 is above 2 and
    // misses.
    tarvex_bench::SetGoal("Low", "peer", 2.0, true);
    ::testing::internal::CaptureStdout();
    // Each of our figures is divided by the peer's figure of the same turn, so the fourth turn
    // gives 1 / 10 = 0.1. The median of 1 holds the goal of 0.9, where the mean of 0.64 would miss
    // it.
    tarvex_bench::PrintComparison("Median", {10, 10, 10, 1, 1}, "ms", "peer", {10, 10, 10, 10, 10},
                                  "ms");
    // Single figures instead of lists: the line then shows no range and no number of runs.
    tarvex_bench::PrintComparison("Low", 3.0, "MB", "peer", 1.0, "MB");
    const std::string lines = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(lines.find("ratio 1.000 (0.100-1.000, 5 runs), goal >= 0.90\n"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("ratio 3.000, goal <= 2.00 MISSED\n"), std::string::npos) << lines;
    const auto tally = tarvex_bench::TallyGoals();
    EXPECT_EQ(tally.held, 1);
    EXPECT_EQ(tally.missed, std::vector<std::string>{"Low vs peer"});
}

TEST(BenchCompareArguments, CheckFlagAndFilterAreNoted) {
    // This test doesn't use the fixture, so it resets the shared filter flag itself, here and
    // again at its end.
    tarvex_bench::Filtered() = false;
    std::string p = "bench", c = "--check", f = "--benchmark_filter=Fill", o = "--other";
    char* argv[] = {p.data(), c.data(), f.data(), o.data()};
    int argc = 4;
    EXPECT_TRUE(tarvex_bench::TakeCheckFlag(&argc, argv));
    // Stops the test on a wrong count, since the next lines read argv[1] and argv[2]. Only --check
    // is taken out; the filter stays in place for the benchmark library and is merely noted.
    ASSERT_EQ(argc, 3);
    EXPECT_EQ(std::string(argv[1]), f);
    EXPECT_EQ(std::string(argv[2]), o);
    EXPECT_TRUE(tarvex_bench::Filtered());
    tarvex_bench::Filtered() = false;
}

}  // namespace
