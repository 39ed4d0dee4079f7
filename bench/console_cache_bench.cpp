// The console's template cache beside a peer in the same run:
//   EntityTemplateHit    GetEntityTemplate of names the cache holds (5,000 templates and the
//                        built-in kinds) against std::unordered_map::find over the same names
//                        (lookups per second);
//   SyncTemplateCache5k  SyncTemplateCache of a fresh local template file from the data server
//                        in process (5,000 templates and 5,000 plug-ins, both main keys behind)
//                        against a plain export of both main keys and their import into a
//                        fresh local file (templates per second).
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

const bool g_registered = [] {
    benchmark::RegisterBenchmark("EntityTemplateHit/ours", EntityTemplateHit_ours);
    benchmark::RegisterBenchmark("EntityTemplateHit/unordered_map",
                                 EntityTemplateHit_unordered_map);
    benchmark::RegisterBenchmark("SyncTemplateCache5k/ours", SyncTemplateCache_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SyncTemplateCache5k/plain", SyncTemplateCache_plain)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
