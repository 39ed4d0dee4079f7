// Hubclient calls per second against the stand-in HqU on loopback, each call on its own
// connection as Hubclient always does, side by side with redis-server driven by
// redis-benchmark with one client and a new connection per request (-c 1 -k 0): a query answered
// from the registry in memory, a heartbeat written through to the data server's tree, and the
// tasks of a task server rebuilt from the stored monitors (no peer for that one). The stand-ins
// run in a process of their own, as redis-server does, so their threads do not compete with the
// client; ours and redis-benchmark take turns (ours, redis, ours, redis ...) and each figure is the
// median of its side's turns.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "interleave.h"
#include "redis_peer.h"
#include "standins/data_server.h"
#include "standins/hqu_server.h"
#include "testing/test_paths.h"

namespace {

namespace fs = std::filesystem;
using tarvex_bench::Interleave;
using tarvex_bench::Rates;
using tarvex_bench::ReportPeer;
using tarvex_bench::TimedRate;
using tarvex_bench::WallRate;

constexpr const char* kHost = "127.0.0.1";
constexpr int kTurns = 5;

// The data server with the sample objects and the HqU with its sample registry (in a child
// process), and the peer.
struct Servers {
    Servers() {
        dir = fs::temp_directory_path() / ("tarvex-hubclient-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::unique_ptr<standins::DataServer> data;
        std::unique_ptr<standins::HqUServer> hqu;
        const std::vector<int> ports = child.Start(
            [&](const tarvex_bench::ServerProcess::Report& report) {
                standins::DataServerOptions data_options;
                data_options.data_dir = dir.string();
                data = std::make_unique<standins::DataServer>(data_options);
                std::string error;
                if (!data->Start(&error) ||
                    !data->LoadFixtures(tarvex_test::SourcePath("standins/fixtures"), &error)) {
                    std::fprintf(stderr, "data server: %s\n", error.c_str());
                    return false;
                }
                standins::HqUServerOptions hqu_options;
                hqu_options.data_port = data->port();
                hqu_options.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
                hqu = std::make_unique<standins::HqUServer>(hqu_options);
                if (!hqu->Start(&error)) {
                    std::fprintf(stderr, "hqu: %s\n", error.c_str());
                    return false;
                }
                report({hqu->port()});
                return true;
            },
            [&] {
                hqu.reset();
                data.reset();
            });
        if (ports.empty()) {
            std::fprintf(stderr, "stand-ins: the server process did not start\n");
        } else {
            SetHqUPortAndTimeout(static_cast<unsigned short>(ports[0]), 5);
        }
        redis = std::make_unique<tarvex_bench::RedisPeer>(dir);
    }
    ~Servers() {
        redis.reset();
        child.Stop();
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
    tarvex_bench::ServerProcess child;
    std::unique_ptr<tarvex_bench::RedisPeer> redis;
};

Servers& servers() {
    static Servers s;
    return s;
}

const Rates& WhereDevRates() {
    static const Rates rates = [] {
        auto& s = servers();
        s.RedisConnectPerCall({"-n", "1", "set", "1.SD.2", "TS1"});
        std::string ts;
        return Interleave(
            kTurns,
            [&] {
                return TimedRate(3000, [&] { return QueryWhereDevInTS(kHost, "1.SD.2", ts) == 0; });
            },
            [&] {
                return s.RedisConnectPerCall({"-n", "3000", "get", "1.SD.2"});
            });
    }();
    return rates;
}
void WhereDev_Ours(benchmark::State& state) { ReportPeer(state, WhereDevRates().ours); }
void WhereDev_Redis(benchmark::State& state) { ReportPeer(state, WhereDevRates().peer); }
BENCHMARK(WhereDev_Ours)->Name("hubclient_query_per_connection/ours");
BENCHMARK(WhereDev_Redis)->Name("hubclient_query_per_connection/redis");

const Rates& HeartbeatRates() {
    static const Rates rates = [] {
        auto& s = servers();
        unsigned counter = 0;
        return Interleave(
            kTurns,
            [&] {
                return TimedRate(3000,
                                 [&] { return DoTSHeartbeatEx(kHost, "TS1", ++counter) == 0; });
            },
            [&] {
                return s.RedisConnectPerCall({"-n", "3000", "set", "TS1.lastseen", "1800000000"});
            });
    }();
    return rates;
}
void Heartbeat_Ours(benchmark::State& state) { ReportPeer(state, HeartbeatRates().ours); }
void Heartbeat_Redis(benchmark::State& state) { ReportPeer(state, HeartbeatRates().peer); }
BENCHMARK(Heartbeat_Ours)->Name("hubclient_heartbeat_stored/ours");
BENCHMARK(Heartbeat_Redis)->Name("hubclient_heartbeat_stored/redis");

void AllTasks_Ours(benchmark::State& state) {
    servers();
    WallRate rate(state);
    // The sample's monitors on TS1 decide how many tasks come back: every answer must hold the
    // first one's tasks, and at least one.
    std::size_t expected = 0;
    for (auto _ : state) {
        std::list<Task*> tasks;
        const int result = GetAllTasks(kHost, tasks, "TS1");
        for (Task* t : tasks) DeleteTask(t);
        if (expected == 0) expected = tasks.size();
        if (result != 0 || tasks.empty() || tasks.size() != expected) {
            state.SkipWithError("GetAllTasks failed");
            break;
        }
    }
    state.counters["tasks"] = static_cast<double>(expected);
}
BENCHMARK(AllTasks_Ours)->Name("hubclient_all_tasks_of_ts1/ours");

}  // namespace

int main(int argc, char** argv) {
    // The stand-ins' process is forked before any thread of this one starts.
    servers();
    return tarvex_bench::RunComparisons(argc, argv);
}
