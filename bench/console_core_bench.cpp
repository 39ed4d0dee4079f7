// The console core beside a peer in the same run:
//   CanOperateObjectDepth4  CUser::CanOperateObject of monitors four levels below the group that
//                           holds the right (group, device, monitor), over 10,000 object-right
//                           entries, against one std::unordered_map lookup of the monitor's own
//                           entry in a map where every object has one (checks per second);
//   CommandLineLogin        the command-line login (options, ports, the user check with its
//                           XML reply read into the user) against a plain HTTP client sending
//                           the same GET and reading the body (logins per second).
// The stand-in data server and web service run in this process with the sample data.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_compare.h"
#include "console/core/login_command_line.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "datalane/datalane.h"
#include "foundation/http/http_client.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

constexpr int kGroups = 2500;  // 2,500 groups with 3 devices each: 10,000 entries

std::string Monitor(int g, int d) {
    return "1.SG." + std::to_string(g) + ".SD." + std::to_string(d) + ".SubMonitor.Ping_1";
}

void CanOperateObject_ours(benchmark::State& state) {
    CUser user;
    for (int g = 0; g < kGroups; ++g) {
        user.m_objectRights["1.SG." + std::to_string(g)] = {"viewgroup", "opgroup"};
        for (int d = 1; d <= 3; ++d)
            user.m_objectRights["1.SG." + std::to_string(g) + ".SD.x" + std::to_string(d)] = {
                "viewdevice"};
    }
    std::vector<std::string> ids;
    for (int g = 0; g < kGroups; g += 7) ids.push_back(Monitor(g, 1 + g % 3));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(user.CanOperateObject(ids[i]));
        i = (i + 1) % ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void CanOperateObject_unordered_map(benchmark::State& state) {
    std::unordered_map<std::string, std::vector<std::string>> flat;
    for (int g = 0; g < kGroups; ++g)
        for (int d = 1; d <= 4; ++d) flat[Monitor(g, d)] = {"viewgroup", "opgroup"};
    std::vector<std::string> ids;
    for (int g = 0; g < kGroups; g += 7) ids.push_back(Monitor(g, 1 + g % 3));
    std::size_t i = 0;
    for (auto _ : state) {
        auto it = flat.find(ids[i]);
        bool allowed = false;
        if (it != flat.end())
            for (const std::string& r : it->second) allowed = allowed || r == "opgroup";
        benchmark::DoNotOptimize(allowed);
        i = (i + 1) % ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The stand-ins with the sample data, started once.
struct StandIns {
    StandIns() {
        dir = std::filesystem::temp_directory_path() /
              ("tarvex-core-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        options.port = 0;
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        data->LoadFixtures(std::string(TARVEX_SOURCE_DIR) + "/standins/fixtures", &error);
        data->Start(&error);
        SetServerPort(data->port());
        standins::WebServiceOptions web_options;
        web_options.data_port = data->port();
        web = std::make_unique<standins::WebService>(web_options);
        web->Start(&error);
    }
    ~StandIns() {
        web.reset();
        data.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> web;
};

StandIns& Servers() {
    static StandIns servers;
    return servers;
}

void CommandLineLogin_ours(benchmark::State& state) {
    const std::string port = std::to_string(Servers().web->port());
    const std::string dataPort = std::to_string(Servers().data->port());
    for (auto _ : state) {
        std::vector<std::string> tokens = {"-a",    "127.0.0.1", "-u", "admin", "-sc",
                                           "admin", "-pw",       port, "-pt",   dataPort};
        std::vector<char*> args;
        for (std::string& t : tokens) args.push_back(t.data());
        CLoginSettings settings;
        CUser user;
        if (ParseLoginCommandLine(args, settings, user).result != kUserCheckPassed)
            state.SkipWithError("login refused");
    }
    state.SetItemsProcessed(state.iterations());
}

void CommandLineLogin_plain_client(benchmark::State& state) {
    const std::string url =
        MakeUserCheckUrl("admin", PasswordDigest("admin"), "127.0.0.1", Servers().web->port(), 0);
    for (auto _ : state) {
        vorn::HttpClient client;
        client.m_nTimeout = 20;
        int length = 0;
        if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1 ||
            client.GetBody(&length) == nullptr)
            state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("CanOperateObjectDepth4/ours", CanOperateObject_ours);
    benchmark::RegisterBenchmark("CanOperateObjectDepth4/unordered_map",
                                 CanOperateObject_unordered_map);
    benchmark::RegisterBenchmark("CommandLineLogin/ours", CommandLineLogin_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CommandLineLogin/plain_client", CommandLineLogin_plain_client)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
