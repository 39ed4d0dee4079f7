// Hubclient calls per second against the stand-in HqU on loopback, each call on its own
// connection as Hubclient always does, side by side with redis-server driven by
// redis-benchmark with one client and a new connection per request (-c 1 -k 0): a query answered
// from the registry in memory, a heartbeat written through to the data server's tree, and the
// tasks of a task server rebuilt from the stored monitors (no peer for that one).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "redis_peer.h"
#include "standins/data_server.h"
#include "standins/hqu_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr const char* kHost = "127.0.0.1";

// The data server with the sample objects, the HqU with its sample registry, and the peer.
struct Servers {
    Servers() {
        dir = fs::temp_directory_path() / ("tarvex-hubclient-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        standins::DataServerOptions data_options;
        data_options.data_dir = dir.string();
        data = std::make_unique<standins::DataServer>(data_options);
        std::string error;
        if (!data->Start(&error) ||
            !data->LoadFixtures(TARVEX_SOURCE_DIR "/standins/fixtures", &error)) {
            std::fprintf(stderr, "data server: %s\n", error.c_str());
        }
        standins::HqUServerOptions hqu_options;
        hqu_options.data_port = data->port();
        hqu_options.fixtures_dir = TARVEX_SOURCE_DIR "/standins/hqu/fixtures";
        hqu = std::make_unique<standins::HqUServer>(hqu_options);
        if (!hqu->Start(&error)) std::fprintf(stderr, "hqu: %s\n", error.c_str());
        SetHqUPortAndTimeout(hqu->port(), 5);

        redis = std::make_unique<tarvex_bench::RedisPeer>(dir);
    }
    ~Servers() {
        redis.reset();
        hqu.reset();
        data.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // redis-benchmark with a new connection per request: the rate of the last test it printed.
    double RedisConnectPerCall(std::vector<std::string> extra) {
        extra.insert(extra.begin(), {"-k", "0"});
        const std::vector<double> rates = redis->Benchmark(extra);
        return rates.empty() ? 0 : rates.back();
    }

    fs::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::HqUServer> hqu;
    std::unique_ptr<tarvex_bench::RedisPeer> redis;
};

Servers& servers() {
    static Servers s;
    return s;
}

using tarvex_bench::ReportPeer;
using tarvex_bench::WallRate;

void WhereDev_Ours(benchmark::State& state) {
    servers();
    std::string ts;
    WallRate rate(state);
    for (auto _ : state) {
        if (QueryWhereDevInTS(kHost, "1.SD.2", ts) != 0) {
            state.SkipWithError("QueryWhereDevInTS failed");
            break;
        }
    }
}
void WhereDev_Redis(benchmark::State& state) {
    static const double rate = [] {
        auto& s = servers();
        s.RedisConnectPerCall({"-n", "1", "set", "1.SD.2", "TS1"});
        return s.RedisConnectPerCall({"-n", "5000", "get", "1.SD.2"});
    }();
    ReportPeer(state, rate);
}
BENCHMARK(WhereDev_Ours)->Name("hubclient_query_per_connection/ours");
BENCHMARK(WhereDev_Redis)->Name("hubclient_query_per_connection/redis");

void Heartbeat_Ours(benchmark::State& state) {
    servers();
    unsigned counter = 0;
    WallRate rate(state);
    for (auto _ : state) {
        if (DoTSHeartbeatEx(kHost, "TS1", ++counter) != 0) {
            state.SkipWithError("DoTSHeartbeatEx failed");
            break;
        }
    }
}
void Heartbeat_Redis(benchmark::State& state) {
    static const double rate = [] {
        return servers().RedisConnectPerCall({"-n", "5000", "set", "TS1.lastseen", "1800000000"});
    }();
    ReportPeer(state, rate);
}
BENCHMARK(Heartbeat_Ours)->Name("hubclient_heartbeat_stored/ours");
BENCHMARK(Heartbeat_Redis)->Name("hubclient_heartbeat_stored/redis");

void AllTasks_Ours(benchmark::State& state) {
    servers();
    WallRate rate(state);
    for (auto _ : state) {
        std::list<Task*> tasks;
        const int result = GetAllTasks(kHost, tasks, "TS1");
        for (Task* t : tasks) DeleteTask(t);
        if (result != 0 || tasks.size() != 8) {
            state.SkipWithError("GetAllTasks failed");
            break;
        }
    }
}
BENCHMARK(AllTasks_Ours)->Name("hubclient_all_tasks_of_ts1/ours");

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
