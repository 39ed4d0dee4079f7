// Datalane's request/reply round trips against the data-server stand-in on loopback, side by
// side with redis-server driven by redis-benchmark (one client, no pipelining) in the same run:
// a read on an open connection, a call that connects each time, push+pop pairs on a queue, and
// a 10k-record selection walked with a cursor. Figures are wall-clock rates: a round trip is
// spent waiting, not computing. The stand-in runs in a process of its own, as redis-server does;
// ours and redis-benchmark take turns (ours, redis, ours, redis ...) and each figure is the median
// of its side's turns.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "datalane/datalane.h"
#include "interleave.h"
#include "redis_peer.h"
#include "standins/data_server.h"

namespace {

namespace fs = std::filesystem;
using tarvex_bench::Interleave;
using tarvex_bench::Rates;
using tarvex_bench::ReportPeer;
using tarvex_bench::TimedRate;

constexpr int kTurns = 5;

// The stand-in (in a child process) and the peer, started once for the whole run.
struct Servers {
    Servers() {
        dir = fs::temp_directory_path() / ("tarvex-datalane-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "files");
        std::unique_ptr<standins::DataServer> data;
        const std::vector<int> ports = child.Start(
            [&](const tarvex_bench::ServerProcess::Report& report) {
                standins::DataServerOptions options;
                options.data_dir = dir.string();
                data = std::make_unique<standins::DataServer>(options);
                std::string error;
                if (!data->Start(&error)) {
                    std::fprintf(stderr, "stand-in: %s\n", error.c_str());
                    return false;
                }
                report({data->port()});
                return true;
            },
            [&] { data.reset(); });
        if (ports.empty()) {
            std::fprintf(stderr, "stand-in: the server process did not start\n");
        } else {
            SetServerPort(static_cast<unsigned short>(ports[0]));
        }
        redis = std::make_unique<tarvex_bench::RedisPeer>(dir);
    }
    ~Servers() {
        redis.reset();
        child.Stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    double Redis(const std::vector<std::string>& extra) {
        const std::vector<double> rates = redis->Benchmark(extra);
        return rates.empty() ? 0.0 : rates.back();
    }
    fs::path dir;
    tarvex_bench::ServerProcess child;
    std::unique_ptr<tarvex_bench::RedisPeer> redis;
};

Servers& servers() {
    static Servers s;
    return s;
}

const Rates& GetKeyPropertyRates() {
    static const Rates rates = [] {
        auto& s = servers();
        void* key = reinterpret_cast<void*>(~std::uintptr_t{0});
        // A fresh store has no main key yet: flag 1 makes it, 8 opens an existing one.
        if (OpenKey("127.0.0.1", "ZQSE", "", key, 1) != 1 &&
            OpenKey("127.0.0.1", "ZQSE", "", key, 8) != 1) {
            return Rates{};
        }
        vorn::VariableData value("a value of moderate length for a property");
        AppendProperty(key, "bench", value);
        s.Redis({"-n", "1000", "set", "bench", "a value of moderate length for a property"});
        vorn::VariableData got;
        const Rates r = Interleave(
            kTurns,
            [&] {
                return TimedRate(20000, [&] { return GetKeyProperty(key, "bench", got) == 1; });
            },
            [&] {
                return s.Redis({"-n", "20000", "get", "bench"});
            });
        CloseCTHandle(key);
        return r;
    }();
    return rates;
}
void GetKeyPropertyOpenHandle_Ours(benchmark::State& state) {
    ReportPeer(state, GetKeyPropertyRates().ours);
}
void GetKeyPropertyOpenHandle_Redis(benchmark::State& state) {
    ReportPeer(state, GetKeyPropertyRates().peer);
}
BENCHMARK(GetKeyPropertyOpenHandle_Ours)->Name("get_key_property_open_handle/ours");
BENCHMARK(GetKeyPropertyOpenHandle_Redis)->Name("get_key_property_open_handle/redis");

const Rates& ConnectPerCallRates() {
    static const Rates rates = [] {
        auto& s = servers();
        vorn::TimeFace t;
        return Interleave(
            kTurns,
            [&] { return TimedRate(5000, [&] { return GetServerTime("127.0.0.1", t) == 1; }); },
            [&] {
                return s.Redis({"-k", "0", "-n", "5000", "ping"});
            });
    }();
    return rates;
}
void ConnectPerCall_Ours(benchmark::State& state) { ReportPeer(state, ConnectPerCallRates().ours); }
void ConnectPerCall_Redis(benchmark::State& state) {
    ReportPeer(state, ConnectPerCallRates().peer);
}
BENCHMARK(ConnectPerCall_Ours)->Name("connect_per_call/ours");
BENCHMARK(ConnectPerCall_Redis)->Name("connect_per_call/redis");

const Rates& PushPopRates() {
    static const Rates rates = [] {
        auto& s = servers();
        void* q = reinterpret_cast<void*>(~std::uintptr_t{0});
        if (OpenMQ("127.0.0.1", "benchq", "", q, 1, 4) != 1) return Rates{};
        vorn::VariableData message("REFRESHTASK:1.SD.2.SubMonitor.Ping_3");
        vorn::VariableData got;
        std::string label;
        std::int64_t time = 0;
        const Rates r = Interleave(
            kTurns,
            [&] {
                return TimedRate(10000, [&] {
                    return PushMQMessage(q, message, "1001", 0) == 1 &&
                           PopMQMessage(q, got, label, time, 0) == 1;
                });
            },
            [&] {
                const double push = s.Redis(
                    {"-n", "10000", "lpush", "benchq", "REFRESHTASK:1.SD.2.SubMonitor.Ping_3"});
                const double pop = s.Redis({"-n", "10000", "rpop", "benchq"});
                // One pair is one push and one pop, one after the other.
                return push > 0 && pop > 0 ? 1.0 / (1.0 / push + 1.0 / pop) : 0.0;
            });
        CloseZQHandle(q);
        return r;
    }();
    return rates;
}
void PushPop_Ours(benchmark::State& state) { ReportPeer(state, PushPopRates().ours); }
void PushPop_Redis(benchmark::State& state) { ReportPeer(state, PushPopRates().peer); }
BENCHMARK(PushPop_Ours)->Name("queue_push_pop_pairs/ours");
BENCHMARK(PushPop_Redis)->Name("queue_push_pop_pairs/redis");

constexpr int kRecords = 10000;

const Rates& SelectionRates() {
    static const Rates rates = [] {
        auto& s = servers();
        void* db = reinterpret_cast<void*>(~std::uintptr_t{0});
        if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) != 1) return Rates{};
        std::list<std::pair<std::string, unsigned char>> fields{{"value", 3}, {"state", 1}};
        if (CreateTable(db, "bench_records", fields, 2, 0) == 1) {
            for (int i = 0; i < kRecords; ++i) {
                std::list<vorn::VariableData> values{vorn::VariableData(i),
                                                     vorn::VariableData("ok")};
                AppendRecord(db, "bench_records", values);
            }
        }
        s.Redis({"-n", "1", "del", "bench_records"});
        s.Redis({"-n", std::to_string(kRecords), "rpush", "bench_records", "ok"});
        std::map<std::string, vorn::VariableData> row;
        std::int64_t id = 0;
        vorn::TimeFace time;
        const Rates r = Interleave(
            kTurns,
            [&] {
                return TimedRate(20, [&] {
                    void* rs = reinterpret_cast<void*>(~std::uintptr_t{0});
                    void* cursor = rs;
                    if (SelectAllRecord(db, rs, "bench_records") != 1 ||
                        GetCursor(rs, cursor) != 1) {
                        return false;
                    }
                    int walked = 0;
                    while (CursorNext(cursor, row, id, time) == 1) ++walked;
                    CloseCRHandle(cursor);
                    CloseRSHandle(rs);
                    return walked == kRecords;
                });
            },
            [&] {
                return s.Redis({"-n", "200", "lrange", "bench_records", "0", "-1"});
            });
        CloseDBHandle(db);
        return r;
    }();
    return rates;
}
void Selection_Ours(benchmark::State& state) { ReportPeer(state, SelectionRates().ours); }
void Selection_Redis(benchmark::State& state) { ReportPeer(state, SelectionRates().peer); }
BENCHMARK(Selection_Ours)->Name("select_10k_records_and_walk/ours");
BENCHMARK(Selection_Redis)->Name("select_10k_records_and_walk/redis");

}  // namespace

int main(int argc, char** argv) {
    // The stand-in's process is forked before any thread of this one starts.
    servers();
    return tarvex_bench::RunComparisons(argc, argv);
}
