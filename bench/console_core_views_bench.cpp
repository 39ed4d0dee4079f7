// The console core's view collections beside a peer in the same run:
//   GetManageViews1kx50  the data document's management-view list reloaded (1,000 groups of 50
//                        members, each group with its six properties) against a plain Datalane
//                        walk of the same keys: open the root, list it, and per group move there,
//                        read its properties and list its members. Items are groups.
// The stand-in data server runs in this process with a data folder filled from a generated
// fixture set.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>

#include "bench_compare.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_groups.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"

namespace {

constexpr int kGroups = 1000;
constexpr int kMembers = 50;

class BenchHost : public CDataHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "1"; }
};

struct Server {
    Server() {
        dir = std::filesystem::temp_directory_path() /
              ("console_core_views_bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "fixtures");
        {
            std::ofstream out(dir / "fixtures" / "views.txt");
            out << "key ZQ_INI ManageView\nprop zqMaxId int " << kGroups << "\n";
            for (int g = 1; g <= kGroups; ++g) {
                std::string group = "ManageView\\View" + std::to_string(g);
                out << "key ZQ_INI " << group << "\n"
                    << "prop zqShowType int 1\nprop zqShowNoEach int 0\nprop zqShowStr int 2\n"
                    << "prop zqShowStateOrder text 3;2;1;5\nprop zqId int " << g << "\n"
                    << "prop zqLable text Group " << g << "\n";
                for (int m = 0; m < kMembers; ++m)
                    out << "key ZQ_INI " << group << "\\1.SG." << g << ".SD." << m << "\n";
            }
        }
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        server = std::make_unique<standins::DataServer>(options);
        ok = server->LoadFixtures((dir / "fixtures").string(), &error) && server->Start(&error);
        if (ok) SetServerPort(server->port());
        SetDataHost(&host);
    }
    ~Server() {
        DestroyKeyPoolRegistry();
        SetDataHost(nullptr);
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    BenchHost host;
    std::unique_ptr<standins::DataServer> server;
    std::string error;
    bool ok = false;
};

Server& TheServer() {
    static Server server;
    return server;
}

void GetManageViews_ours(benchmark::State& state) {
    if (!TheServer().ok) return state.SkipWithError(TheServer().error.c_str());
    CHqDataDocoment document;
    for (auto _ : state) {
        ManageViewList* list = document.GetManageViews(TRUE);
        if (list == nullptr || list->size() != kGroups) return state.SkipWithError("short list");
        benchmark::DoNotOptimize(list->back()->members.size());
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}

void GetManageViews_plain_walk(benchmark::State& state) {
    if (!TheServer().ok) return state.SkipWithError(TheServer().error.c_str());
    for (auto _ : state) {
        void* key = reinterpret_cast<void*>(-1);
        std::list<std::string> groups;
        if (OpenKey("127.0.0.1", "ZQ_INI", "ManageView", key, 8) != 1 ||
            SelectSubKeys(key, groups) != 1 || groups.size() != kGroups) {
            CloseCTHandle(key);
            return state.SkipWithError("walk failed");
        }
        std::size_t members = 0;
        for (const std::string& name : groups) {
            std::list<std::pair<std::string, vorn::VariableData>> properties;
            std::list<std::string> names;
            ReopenSubKey(key, "ManageView\\" + name, 8);
            SelectKeyPropertys(key, properties);
            SelectSubKeys(key, names);
            members += names.size();
        }
        benchmark::DoNotOptimize(members);
        CloseCTHandle(key);
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("GetManageViews1kx50/ours", GetManageViews_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GetManageViews1kx50/plain_walk", GetManageViews_plain_walk)
        ->Unit(benchmark::kMillisecond);
    tarvex_bench::SetGoal("GetManageViews1kx50", "plain_walk", 0.7);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
