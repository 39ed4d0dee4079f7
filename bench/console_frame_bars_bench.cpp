// The command-bar registry beside a peer in the same run:
//   FindCommandBar127  every bar of the catalogue looked up by its key (127 lookups per pass),
//                      as the tool-bar view does at each paint and hit test, in the registry
//                      against a std::unordered_map<std::string, DSMenuItem*> of the same bars.
//                      Items are lookups. The registry hashes a key by its first byte, so most
//                      keys share one chain: the ratio shows what that costs.
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_compare.h"
#include "console/frame/command_bar_catalogue.h"
#include "console/frame/command_bar_registry.h"

namespace {

struct Bars {
    Bars() {
        RegisterCommandBars();
        for (const CommandBarRow& row : CommandBarCatalogue()) {
            keys.push_back(row.key);
            map.emplace(row.key, FindCommandBar(row.key));
        }
    }
    ~Bars() { ReleaseCommandBars(); }
    std::vector<std::string> keys;
    std::unordered_map<std::string, DSMenuItem*> map;
};

Bars& TheBars() {
    static Bars bars;
    return bars;
}

void FindCommandBar_ours(benchmark::State& state) {
    const Bars& bars = TheBars();
    for (auto _ : state)
        for (const std::string& key : bars.keys) {
            DSMenuItem* bar = FindCommandBar(key.c_str());
            if (bar == nullptr) return state.SkipWithError("bar missing");
            benchmark::DoNotOptimize(bar);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bars.keys.size()));
}

void FindCommandBar_unordered_map(benchmark::State& state) {
    const Bars& bars = TheBars();
    for (auto _ : state)
        for (const std::string& key : bars.keys) {
            // The callers hold NUL-terminated keys: the map pays for the string as they would.
            auto it = bars.map.find(std::string(key.c_str()));
            if (it == bars.map.end()) return state.SkipWithError("bar missing");
            benchmark::DoNotOptimize(it->second);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bars.keys.size()));
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("FindCommandBar127/ours", FindCommandBar_ours);
    benchmark::RegisterBenchmark("FindCommandBar127/unordered_map", FindCommandBar_unordered_map);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
