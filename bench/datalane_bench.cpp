// Datalane's request/reply round trips against the data-server stand-in on loopback, side by
// side with redis-server driven by redis-benchmark (one client, no pipelining) in the same run:
// a read on an open connection, a call that connects each time, push+pop pairs on a queue, and
// a 10k-record selection walked with a cursor. Figures are wall-clock rates: a round trip is
// spent waiting, not computing.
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
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "datalane/datalane.h"
#include "redis_peer.h"
#include "standins/data_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The stand-in and the peer, started once for the whole run.
struct Servers {
    Servers() {
        dir = fs::temp_directory_path() / ("tarvex-datalane-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "files");
        standins::DataServerOptions options;
        options.data_dir = dir.string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->Start(&error)) std::fprintf(stderr, "stand-in: %s\n", error.c_str());
        SetServerPort(data->port());
        redis = std::make_unique<tarvex_bench::RedisPeer>(dir);
    }
    ~Servers() {
        redis.reset();
        data.reset();
        fs::remove_all(dir);
    }
    std::vector<double> RedisBenchmark(const std::vector<std::string>& extra) {
        return redis->Benchmark(extra);
    }
    fs::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<tarvex_bench::RedisPeer> redis;
};

Servers& servers() {
    static Servers s;
    return s;
}

using tarvex_bench::ReportPeer;
using tarvex_bench::WallRate;

void GetKeyPropertyOpenHandle_Ours(benchmark::State& state) {
    servers();
    void* key = reinterpret_cast<void*>(~std::uintptr_t{0});
    // A fresh store has no main key yet: flag 1 makes it, 8 opens an existing one.
    if (OpenKey("127.0.0.1", "ZQSE", "", key, 1) != 1 &&
        OpenKey("127.0.0.1", "ZQSE", "", key, 8) != 1) {
        state.SkipWithError("OpenKey failed");
        return;
    }
    vorn::VariableData value("a value of moderate length for a property");
    AppendProperty(key, "bench", value);
    vorn::VariableData got;
    WallRate rate(state);
    for (auto _ : state) {
        if (GetKeyProperty(key, "bench", got) != 1) {
            state.SkipWithError("GetKeyProperty failed");
            break;
        }
    }
    CloseCTHandle(key);
}
void GetKeyPropertyOpenHandle_Redis(benchmark::State& state) {
    static const double rate = [] {
        auto& s = servers();
        s.RedisBenchmark(
            {"-n", "1000", "set", "bench", "a value of moderate length for a property"});
        auto rates = s.RedisBenchmark({"-n", "20000", "get", "bench"});
        return rates.empty() ? 0.0 : rates.back();
    }();
    ReportPeer(state, rate);
}
BENCHMARK(GetKeyPropertyOpenHandle_Ours)->Name("get_key_property_open_handle/ours");
BENCHMARK(GetKeyPropertyOpenHandle_Redis)->Name("get_key_property_open_handle/redis");

void ConnectPerCall_Ours(benchmark::State& state) {
    servers();
    vorn::TimeFace t;
    WallRate rate(state);
    for (auto _ : state) {
        if (GetServerTime("127.0.0.1", t) != 1) {
            state.SkipWithError("GetServerTime failed");
            break;
        }
    }
}
void ConnectPerCall_Redis(benchmark::State& state) {
    static const double rate = [] {
        auto rates = servers().RedisBenchmark({"-k", "0", "-n", "5000", "ping"});
        return rates.empty() ? 0.0 : rates.back();
    }();
    ReportPeer(state, rate);
}
BENCHMARK(ConnectPerCall_Ours)->Name("connect_per_call/ours");
BENCHMARK(ConnectPerCall_Redis)->Name("connect_per_call/redis");

void PushPop_Ours(benchmark::State& state) {
    servers();
    void* q = reinterpret_cast<void*>(~std::uintptr_t{0});
    if (OpenMQ("127.0.0.1", "benchq", "", q, 1, 4) != 1) {
        state.SkipWithError("OpenMQ failed");
        return;
    }
    vorn::VariableData message("REFRESHTASK:1.SD.2.SubMonitor.Ping_3");
    vorn::VariableData got;
    std::string label;
    std::int64_t time = 0;
    WallRate rate(state);
    for (auto _ : state) {
        if (PushMQMessage(q, message, "1001", 0) != 1 ||
            PopMQMessage(q, got, label, time, 0) != 1) {
            state.SkipWithError("push or pop failed");
            break;
        }
    }
    CloseZQHandle(q);
}
void PushPop_Redis(benchmark::State& state) {
    static const double rate = [] {
        auto push = servers().RedisBenchmark(
            {"-n", "20000", "lpush", "benchq", "REFRESHTASK:1.SD.2.SubMonitor.Ping_3"});
        auto pop = servers().RedisBenchmark({"-n", "20000", "rpop", "benchq"});
        const double a = push.empty() ? 0 : push.back();
        const double b = pop.empty() ? 0 : pop.back();
        // One pair is one push and one pop, one after the other.
        return a > 0 && b > 0 ? 1.0 / (1.0 / a + 1.0 / b) : 0.0;
    }();
    ReportPeer(state, rate);
}
BENCHMARK(PushPop_Ours)->Name("queue_push_pop_pairs/ours");
BENCHMARK(PushPop_Redis)->Name("queue_push_pop_pairs/redis");

constexpr int kRecords = 10000;

void Selection_Ours(benchmark::State& state) {
    servers();
    void* db = reinterpret_cast<void*>(~std::uintptr_t{0});
    if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) != 1) {
        state.SkipWithError("OpenDB failed");
        return;
    }
    std::list<std::pair<std::string, unsigned char>> fields{{"value", 3}, {"state", 1}};
    if (CreateTable(db, "bench_records", fields, 2, 0) == 1) {
        for (int i = 0; i < kRecords; ++i) {
            std::list<vorn::VariableData> values{vorn::VariableData(i), vorn::VariableData("ok")};
            AppendRecord(db, "bench_records", values);
        }
    }
    std::map<std::string, vorn::VariableData> row;
    std::int64_t id = 0;
    vorn::TimeFace time;
    WallRate rate(state);
    for (auto _ : state) {
        void* rs = reinterpret_cast<void*>(~std::uintptr_t{0});
        void* cursor = rs;
        if (SelectAllRecord(db, rs, "bench_records") != 1 || GetCursor(rs, cursor) != 1) {
            state.SkipWithError("selection failed");
            break;
        }
        int walked = 0;
        while (CursorNext(cursor, row, id, time) == 1) ++walked;
        CloseCRHandle(cursor);
        CloseRSHandle(rs);
        if (walked != kRecords) {
            state.SkipWithError("walk did not reach every record");
            break;
        }
    }
    CloseDBHandle(db);
}
void Selection_Redis(benchmark::State& state) {
    static const double rate = [] {
        auto& s = servers();
        s.RedisBenchmark({"-n", "1", "del", "bench_records"});
        s.RedisBenchmark({"-n", std::to_string(kRecords), "rpush", "bench_records", "ok"});
        auto rates = s.RedisBenchmark({"-n", "200", "lrange", "bench_records", "0", "-1"});
        return rates.empty() ? 0.0 : rates.back();
    }();
    ReportPeer(state, rate);
}
BENCHMARK(Selection_Ours)->Name("select_10k_records_and_walk/ours");
BENCHMARK(Selection_Redis)->Name("select_10k_records_and_walk/redis");

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
