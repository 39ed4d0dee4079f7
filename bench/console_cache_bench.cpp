// The console's template cache beside a peer in the same run:
//   EntityTemplateHit    GetEntityTemplate of names the cache holds (5,000 templates and the
//                        built-in kinds) against std::unordered_map::find over the same names
//                        (lookups per second);
//   SyncTemplateCache5k  SyncTemplateCache of a fresh local template file from the data server
//                        in process (5,000 templates and 5,000 plug-ins, both main keys behind)
//                        against a plain export of both main keys and their import into a
//                        fresh local file (templates per second);
//   GroupCacheFill10k    ExportEntityCache of the top group "1" into a fresh group cache, as
//                        the monitor loader fills it after filing the objects (100 groups of
//                        100 devices, each with a monitor and a labelled version), against a
//                        plain export of the same sub-tree and its import (devices per second).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/core/document_caches.h"
#include "console/core/entity_template_cache.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/key_handle_pool.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"

namespace {

constexpr int kTemplates = 5000;
constexpr int kGroups = 100;
constexpr int kDevicesPerGroup = 100;
constexpr int kDevices = kGroups * kDevicesPerGroup;

std::string TemplateName(int i) {
    return "Bench\\Kind" + std::to_string(i % 50) + "\\T" + std::to_string(i);
}

std::vector<std::string> LookupOrder() {
    std::vector<std::string> names;
    for (int i = 0; i < kTemplates; i += 7) names.push_back(TemplateName(i));
    names.push_back("Switch");
    names.push_back("Group");
    return names;
}

void EntityTemplateHit_ours(benchmark::State& state) {
    CEntityTemplateCache cache;
    void* none = reinterpret_cast<void*>(-1);
    cache.RunLoader(
        none, [] { return 0; }, nullptr);
    for (int i = 0; i < kTemplates; ++i)
        cache.Store(std::make_unique<CEntityBase>(TemplateName(i), "ICON", "Label"));
    const std::vector<std::string> names = LookupOrder();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.GetEntityTemplate(names[i], none));
        i = (i + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void EntityTemplateHit_unordered_map(benchmark::State& state) {
    std::vector<std::unique_ptr<CEntityBase>> records;
    std::unordered_map<std::string, CEntityBase*> map;
    for (int i = 0; i < kTemplates; ++i) {
        records.push_back(std::make_unique<CEntityBase>(TemplateName(i), "ICON", "Label"));
        map[TemplateName(i)] = records.back().get();
    }
    records.push_back(std::make_unique<CEntityBase>("Switch", "SWITCH", ""));
    map["Switch"] = records.back().get();
    records.push_back(std::make_unique<CEntityBase>("Group", "FOLDER", ""));
    map["Group"] = records.back().get();
    const std::vector<std::string> names = LookupOrder();
    std::size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(names[i]);
        benchmark::DoNotOptimize(it == map.end() ? nullptr : it->second);
        i = (i + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The data server with 5,000 templates and plug-ins, and a program folder for the transfers.
struct Server {
    Server() {
        dir = std::filesystem::temp_directory_path() /
              ("tarvex-cache-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "fixtures");
        std::filesystem::create_directories(dir / "program" / "log");
        std::ofstream out(dir / "fixtures" / "templates.txt");
        out << "key EntityTemplate\nprop zq_version int 3\nkey PluginData\nprop zq_version int 3\n";
        for (int i = 0; i < kTemplates; ++i) {
            out << "key EntityTemplate " << TemplateName(i) << "\nprop zqIsTplDev int 1\n"
                << "prop zqlabel text Template " << i << "\nprop zqIcon text ICON_" << i % 40
                << "\nprop zqpluginname text P" << i << "\n";
            out << "key PluginData P" << i << "\nprop zqlabel text Plug-in " << i
                << "\nprop zq_monitorway text 1\n";
        }
        out.close();
        // The top group's sub-tree the group cache copies: groups, devices, their monitors and
        // one labelled version each.
        std::ofstream tree(dir / "fixtures" / "groups.txt");
        tree << "entity ZQSE 1\nprop zqname text Top\nprop zqtype text 4\n";
        for (int g = 0; g < kGroups; ++g) {
            const std::string group = "1.SG." + std::to_string(g + 1);
            tree << "entity ZQSE " << group << "\nprop zqname text Group " << g
                 << "\nprop zqtype text 3\n";
            for (int d = 0; d < kDevicesPerGroup; ++d) {
                const std::string device = group + ".SD." + std::to_string(d + 1);
                tree << "entity ZQSE " << device << "\nprop zqname text dev-" << g << "-" << d
                     << "\nprop zqtype text 2\nprop _target_ip text 10.1." << g << "." << d
                     << "\nentity ZQSE " << device
                     << ".SubMonitor.Ping_1\nprop zqtype text 1\nprop zqpluginname text Ping\n"
                     << "entity ZQSE " << device
                     << ".Label.1\nprop Label text baseline\nprop nIndex int64 1\n";
            }
        }
        tree.close();
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        ok = data->LoadFixtures((dir / "fixtures").string(), &error) && data->Start(&error);
        SetServerPort(data->port());
        tarvex::set_program_folder((dir / "program").string());
    }
    ~Server() {
        DestroyKeyPoolRegistry();
        data.reset();
        tarvex::set_program_folder("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<standins::DataServer> data;
    bool ok = false;
};

Server& TheServer() {
    static Server server;
    return server;
}

// A fresh local template file for one round.
struct LocalFile {
    explicit LocalFile(const std::filesystem::path& dir) : folder(dir / "local") {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ARB_OpenFile((folder / "En-plug").c_str(), file, 1);
    }
    ~LocalFile() {
        ARB_CloseARBFHandle(file);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    void* file = reinterpret_cast<void*>(-1);
};

void SyncTemplateCache_ours(benchmark::State& state) {
    Server& server = TheServer();
    if (!server.ok) {
        state.SkipWithError("the data server did not start");
        return;
    }
    CHqDataDocoment document;
    document.m_strTemplateCacheFile = "En-plug";
    for (auto _ : state) {
        state.PauseTiming();
        auto local = std::make_unique<LocalFile>(server.dir);
        state.ResumeTiming();
        if (document.Caches().SubTrees().SyncTemplateCache("127.0.0.1", local->file) != 1)
            state.SkipWithError("sync failed");
        state.PauseTiming();
        local.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTemplates);
}

void SyncTemplateCache_plain(benchmark::State& state) {
    Server& server = TheServer();
    if (!server.ok) {
        state.SkipWithError("the data server did not start");
        return;
    }
    const std::string transfer = (server.dir / "plain-transfer").string();
    for (auto _ : state) {
        state.PauseTiming();
        auto local = std::make_unique<LocalFile>(server.dir);
        state.ResumeTiming();
        for (const char* main : {"EntityTemplate", "PluginData"}) {
            void* key = reinterpret_cast<void*>(-1);
            if (OpenKey("127.0.0.1", main, "", key, 8) != 1 ||
                ExportSubTree(key, transfer, true) != 1 ||
                ARB_ImportSubTree(local->file, transfer, false) != 1)
                state.SkipWithError("export or import failed");
            CloseCTHandle(key);
        }
        state.PauseTiming();
        local.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTemplates);
}

// A fresh group cache for one round, as the document holds it.
struct GroupCache {
    GroupCache(const std::filesystem::path& dir, CHqDataDocoment& document)
        : folder(dir / "groups"), document(document) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ARB_OpenFile((folder / "1-group-dev").c_str(), document.m_hGroupCache, 1);
        document.m_strGroupCacheFile = "1-group-dev";
    }
    ~GroupCache() {
        ARB_CloseARBFHandle(document.m_hGroupCache);
        document.m_hGroupCache = reinterpret_cast<void*>(-1);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    CHqDataDocoment& document;
};

void GroupCacheFill_ours(benchmark::State& state) {
    Server& server = TheServer();
    if (!server.ok) {
        state.SkipWithError("the data server did not start");
        return;
    }
    CHqDataDocoment document;
    void* key = reinterpret_cast<void*>(-1);
    if (OpenKey("127.0.0.1", "ZQSE", "", key, 8) != 1) {
        state.SkipWithError("no ZQSE key");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<GroupCache>(server.dir, document);
        state.ResumeTiming();
        if (document.ExportEntityCache("1", key) != 1) state.SkipWithError("export failed");
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
    CloseCTHandle(key);
    state.SetItemsProcessed(state.iterations() * kDevices);
}

void GroupCacheFill_plain(benchmark::State& state) {
    Server& server = TheServer();
    if (!server.ok) {
        state.SkipWithError("the data server did not start");
        return;
    }
    CHqDataDocoment document;
    const std::string transfer = (server.dir / "plain-groups").string();
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<GroupCache>(server.dir, document);
        state.ResumeTiming();
        void* key = reinterpret_cast<void*>(-1);
        if (OpenKey("127.0.0.1", "ZQSE", "1", key, 40) != 1 ||
            ExportSubTree(key, transfer, true) != 1 ||
            ARB_ImportSubTree(document.m_hGroupCache, transfer, false) != 1)
            state.SkipWithError("export or import failed");
        CloseCTHandle(key);
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDevices);
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("EntityTemplateHit/ours", EntityTemplateHit_ours);
    benchmark::RegisterBenchmark("EntityTemplateHit/unordered_map",
                                 EntityTemplateHit_unordered_map);
    benchmark::RegisterBenchmark("SyncTemplateCache5k/ours", SyncTemplateCache_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SyncTemplateCache5k/plain", SyncTemplateCache_plain)
        ->Unit(benchmark::kMillisecond);
    // One fill per run, five turns of both sides (a fill of 10k devices takes seconds).
    tarvex_bench::RegisterInTurns(
        "GroupCacheFill10k", {{"ours", GroupCacheFill_ours}, {"plain", GroupCacheFill_plain}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
