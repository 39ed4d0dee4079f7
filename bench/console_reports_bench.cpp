// The TopN ranking: 5k and 20k monitors with seven days of hourly records each (generated here,
// in memory) ranked by their average against a plain loop draining the same records (the floor:
// every record read once, its value added), and the stable sort of 20k results against the
// exchange sort it replaced, both giving the same order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/data/return.h"
#include "console/reports/topn/topn_ranking.h"

namespace {

constexpr int kHours = 7 * 24;

// One monitor's hourly records, newest first as the log database answers, states 1-3 and now and
// then a record without a value.
std::vector<RecordRows> MakeMonitors(int count) {
    std::mt19937 random(75);
    std::vector<RecordRows> monitors(static_cast<std::size_t>(count));
    for (RecordRows& rows : monitors)
        for (int h = 0; h < kHours; ++h) {
            RecordRow row;
            vorn::VariableData time;
            time.SetTimeFace(vorn::TimeFace(1'800'000'000 - h * 3600));
            row["zq_monitortime"] = time;
            row["zq_stat"] = vorn::VariableData(static_cast<int>(1 + random() % 3));
            if (random() % 16 != 0)
                row["usage"] = vorn::VariableData(static_cast<double>(random() % 1000) / 10.0);
            row["name"] = vorn::VariableData("probe");
            rows.push_back(std::move(row));
        }
    return monitors;
}

const std::vector<RecordRows>& Monitors(int count) {
    static std::vector<RecordRows> five = MakeMonitors(5000);
    static std::vector<RecordRows> twenty = MakeMonitors(20000);
    return count == 5000 ? five : twenty;
}

void Rank_ours(benchmark::State& state, int count) {
    const std::vector<RecordRows>& monitors = Monitors(count);
    CReturn usage;
    usage.m_strName = "usage";
    CReturn name;
    name.m_strName = "name";
    const std::list<CReturn*> returns = {&usage, &name};
    const TopNMode mode{false, false, 1, "usage"};
    for (auto _ : state) {
        std::vector<std::unique_ptr<TopNResult>> owned;
        std::vector<TopNResult*> results;
        owned.reserve(monitors.size());
        for (const RecordRows& rows : monitors) {
            // The ranking takes each monitor's records as a read hands them over.
            RecordRows records = rows;
            owned.push_back(ComputeTopNResult("m", records, returns, mode));
            results.push_back(owned.back().get());
        }
        SortTopNResults(results);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void Rank_drain(benchmark::State& state, int count) {
    const std::vector<RecordRows>& monitors = Monitors(count);
    for (auto _ : state) {
        double total = 0;
        for (const RecordRows& rows : monitors) {
            RecordRows records = rows;  // the same copy a read makes
            for (const RecordRow& row : records) {
                const auto it = row.find("usage");
                if (it != row.end()) total += it->second.GetDouble();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

std::vector<std::unique_ptr<TopNResult>> MakeResults() {
    std::mt19937 random(7);
    std::vector<std::unique_ptr<TopNResult>> results;
    for (int i = 0; i < 20000; ++i) {
        results.push_back(std::make_unique<TopNResult>());
        results.back()->m_dValue = static_cast<double>(random() % 5000);
    }
    return results;
}

void ExchangeSort(std::vector<TopNResult*>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = v.size() - 1; j > i; --j)
            if (v[j - 1]->m_dValue > v[j]->m_dValue) std::swap(v[j - 1], v[j]);
}

void Sort_ours(benchmark::State& state) {
    static const auto owned = MakeResults();
    std::vector<TopNResult*> base;
    for (const auto& r : owned) base.push_back(r.get());
    for (auto _ : state) {
        std::vector<TopNResult*> v = base;
        SortTopNResults(v);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}

void Sort_exchange(benchmark::State& state) {
    static const auto owned = MakeResults();
    std::vector<TopNResult*> base;
    for (const auto& r : owned) base.push_back(r.get());
    std::vector<TopNResult*> ours = base;
    SortTopNResults(ours);
    for (auto _ : state) {
        std::vector<TopNResult*> v = base;
        ExchangeSort(v);
        if (v != ours) state.SkipWithError("the orders differ");
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}

const bool g_registered = [] {
    using tarvex_bench::RegisterInTurns;
    auto shape = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    for (int count : {5000, 20000}) {
        const std::string name = "TopNRank" + std::to_string(count / 1000) + "k";
        RegisterInTurns(name,
                        {{"ours", [count](benchmark::State& s) { Rank_ours(s, count); }},
                         {"drain", [count](benchmark::State& s) { Rank_drain(s, count); }}},
                        shape);
        // Within 2x of draining the records.
        tarvex_bench::SetGoal(name, "drain", 0.5);
    }
    RegisterInTurns(
        "TopNSort20k", {{"ours", Sort_ours}, {"exchange", Sort_exchange}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    tarvex_bench::SetGoal("TopNSort20k", "exchange", 10.0);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
