// The console's users and groups beside a peer in the same run:
//   GroupTreeLoad  CUserGroupTree::Load of the administrators' tree, 200 groups (20 below UG, 9
//                  below each of them) and 5,000 accounts (25 per group, 200 in no group),
//                  against a plain walk of the same keys with Datalane: the sub-keys of every
//                  group, the properties of every group and account key and UAUGRelation once
//                  (loads per second).
// The stand-in data server runs in this process; its data are made by a fixture file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "bench_compare.h"
#include "console/core/user.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"

namespace {

// With UG itself the tree comes to 1 + 20 * (1 + 9) = 201 groups, and with account 1, which
// belongs to UG, there are 5,001 accounts.
constexpr int kTopGroups = 20, kSubGroups = 9, kAccounts = 5000, kUngrouped = 200;

struct Server {
    std::filesystem::path dir;
    std::unique_ptr<standins::DataServer> server;

    Server() {
        // The process id keeps runs side by side apart. Anything left under the same name is
        // cleared first, so old data cannot mix with the new.
        dir = std::filesystem::temp_directory_path() /
              ("tarvex-users-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "fixtures");
        std::ofstream out(dir / "fixtures" / "users.txt");
        out << "key ZQ_INI UG\nprop Name text Administrators\nprop FuncRight text "
               "report;setting;\n";
        // Kept in order of creation, each top group followed by its nine sub-groups: index 0 is
        // UG.1, index 1 is UG.1.1 and index 10 is UG.2.
        std::vector<std::string> groups;
        for (int t = 1; t <= kTopGroups; ++t) {
            const std::string top = "UG." + std::to_string(t);
            groups.push_back(top);
            out << "entity ZQ_INI " << top << "\nprop Name text Group " << top
                << "\nprop FuncRight text report;\nprop Alert_" << t << " text viewalert,\n";
            for (int s = 1; s <= kSubGroups; ++s) {
                const std::string sub = top + "." + std::to_string(s);
                groups.push_back(sub);
                out << "entity ZQ_INI " << sub << "\nprop Name text Group " << sub
                    << "\nprop Scope_1.SG." << s << " text view,\n";
            }
        }
        out << "key ZQ_INI UAUGRelation\nprop 1 text UG;\n";
        for (int id = 2; id <= kAccounts + 1; ++id) {
            // Ids 2 to 201 get an empty relation. The other 4,800 go round the 200 groups by
            // remainder, 24 to each: id 202 has remainder 2 and lands in UG.1.2.
            const bool ungrouped = id <= kUngrouped + 1;
            out << "prop " << id << " text " << (ungrouped ? "" : groups[id % groups.size()] + ";")
                << "\n";
        }
        for (int id = 1; id <= kAccounts + 1; ++id) {
            out << "key ZQ_INI USER\\user_" << id << "\nprop Id int " << id
                << "\nprop Name text Account " << id << "\nprop LoginName text login" << id
                << "\nprop Disabled int 0\nprop Email text a" << id << "@example.org\n";
        }
        // Closing writes out what the stream still buffers. LoadFixtures reads the file while out
        // is in scope, so its destructor would come too late.
        out.close();
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        server = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server->LoadFixtures((dir / "fixtures").string(), &error) || !server->Start(&error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::exit(1);
        }
        SetServerPort(server->port());
    }
    ~Server() {
        // The server goes before the directory that holds its data. The error_code form keeps a
        // failed removal from throwing out of the destructor.
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The first case to call this starts the server, ahead of its timed loop; the other shares it, and
// it is taken down at exit.
Server& TheServer() {
    static Server server;
    return server;
}

void GroupTreeLoad_ours(benchmark::State& state) {
    TheServer();
    CUser admin("127.0.0.1");
    admin.m_nId = 1;
    std::size_t users = 0;
    for (auto _ : state) {
        admin.Load(true);
        users = admin.m_groupTree.m_users.size();
    }
    // Looks at what the last load left, as the same CUser is loaded again on every pass: 5,001
    // users and 201 groups.
    if (users != kAccounts + 1 ||
        admin.m_groupTree.m_groups.size() != 1 + kTopGroups * (1 + kSubGroups))
        state.SkipWithError("the tree is incomplete");
    state.SetItemsProcessed(state.iterations());
}

void GroupTreeLoad_plain_walk(benchmark::State& state) {
    TheServer();
    void* key = reinterpret_cast<void*>(-1);
    OpenKey("127.0.0.1", "ZQ_INI", "", key, 8);
    std::size_t read = 0;
    for (auto _ : state) {
        // Starts again at 0 on each pass, so the check after the loop speaks for the last pass and
        // wants 5,001 accounts.
        read = 0;
        std::list<std::pair<std::string, vorn::VariableData>> properties;
        // All levels of the recursion share one handle, and each ReopenSubKey moves it. The
        // children are therefore listed in full before the walk goes down, and each level keeps
        // its own list of them.
        std::function<void(const std::string&)> walk = [&](const std::string& group) {
            ReopenSubKey(key, group, 40);
            SelectKeyPropertys(key, properties);
            std::list<std::string> children;
            ReopenSubKey(key, group, 40);
            SelectSubKeys(key, children);
            for (const std::string& child : children) walk(child);
        };
        walk("UG");
        ReopenSubKey(key, "UAUGRelation", 8);
        SelectKeyPropertys(key, properties);
        for (int id = 1; id <= kAccounts + 1; ++id) {
            ReopenSubKey(key, "USER\\user_" + std::to_string(id), 8);
            if (SelectKeyPropertys(key, properties) == 1) ++read;
        }
    }
    CloseCTHandle(key);
    if (read != kAccounts + 1) state.SkipWithError("the walk is incomplete");
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("GroupTreeLoad/ours", GroupTreeLoad_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GroupTreeLoad/plain_walk", GroupTreeLoad_plain_walk)
        ->Unit(benchmark::kMillisecond);
    return tarvex_bench::RunComparisons(argc, argv);
}
