// The plug-ins' skin lookups: a colour looked up and given back by key among 300 keys that
// share their first letters (the store hashes on the first character only, so such keys share a
// bucket), through the resource manager, against std::unordered_map with a reference count.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_compare.h"
#include "skin/extended/ds_resource_manager.h"

namespace {

constexpr int kKeys = 300;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    const char* families[] = {"COLOR_", "CHECKBOX_", "COMBOBOX_", "CAPTION_"};
    for (int i = 0; i < kKeys; ++i)
        keys.push_back(std::string(families[i % 4]) + "KEY_" + std::to_string(i));
    return keys;
}

void OursLookup(benchmark::State& st) {
    std::vector<std::string> keys = Keys();
    CDSResourceManager::InitSkinCaches();
    for (const std::string& key : keys) {
        skin::AddSkinRawValue(skin::kColorConfig, key.c_str(), "(255,1,2,3)");
        CDSResourceManager::GetSkinColor(key.c_str());  // parsed and cached once
    }
    for (auto _ : st)
        for (const std::string& key : keys) {
            std::uint32_t colour = 0;
            benchmark::DoNotOptimize(CDSResourceManager::GetSkinColor(key.c_str(), &colour));
            benchmark::DoNotOptimize(CDSResourceManager::ReleaseSkinColor(key.c_str()));
        }
    CDSResourceManager::FreeSkinCaches();
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * kKeys);
}

void MapLookup(benchmark::State& st) {
    struct Entry {
        std::uint32_t colour;
        int count;
    };
    std::vector<std::string> keys = Keys();
    std::unordered_map<std::string, Entry> map;
    for (const std::string& key : keys) map.emplace(key, Entry{0xFF030201u, 1});
    for (auto _ : st)
        for (const std::string& key : keys) {
            auto it = map.find(key);
            ++it->second.count;
            benchmark::DoNotOptimize(it->second.colour);
            --map.find(key)->second.count;
        }
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * kKeys);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("lookup_release_300_keys/ours", OursLookup);
    benchmark::RegisterBenchmark("lookup_release_300_keys/unordered_map", MapLookup);
    return tarvex_bench::RunComparisons(argc, argv);
}
