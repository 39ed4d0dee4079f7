// The console's requests to the stand-in web service and its key-handle pool, each beside a peer
// in the same run:
//   console_get_init_stat_warm       "GetInitStat.op" round trips on one kept command channel,
//                                    against redis-benchmark GET with one client and no
//                                    pipelining (-c 1 -P 1);
//   console_get_init_stat_connect    the same with a new channel (connection and GET) per call,
//                                    against redis-benchmark with a new connection per request
//                                    (-k 0);
//   console_add_save_monitor         "AddMonitor" of a group under the top group and "SaveMonitor"
//                                    of it, in turns on one kept command channel (requests per
//                                    second), against redis-benchmark HSET with one client and
//                                    no pipelining (-c 1 -P 1);
//   console_get_records              GetRecorde.dyn of a monitor's records on one keep-alive
//                                    connection, against nginx serving the same body from a file
//                                    (same client code for both);
//   console_key_lease_<n>_threads    n threads each leasing a ZQ_INI key handle from the pool and
//                                    reading one property, against n threads that each open a
//                                    handle of their own, read and close it.
// The data server and the web service run in a child process, as redis-server and nginx run in
// theirs; request/reply figures are the medians of turns taken in alternation.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "console/data/command_senders.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/web_handle.h"
#include "datalane/datalane.h"
#include "interleave.h"
#include "platform/paths.h"
#include "redis_peer.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tarvex_bench::Interleave;
using tarvex_bench::Rates;
using tarvex_bench::ReportPeer;
using tarvex_bench::TimedRate;

constexpr const char* kHost = "127.0.0.1";
constexpr int kTurns = 5;
const char* const kRecordsPath =
    "/GetRecorde.dyn?table=1.SD.1.SubMonitor.Ping_1&tB=0&tE=9999999999&count=0";

// One keep-alive HTTP/1.1 connection: GETs answered with a Content-Length body.
class KeepAliveClient {
public:
    explicit KeepAliveClient(int port) : port_(port) {}
    ~KeepAliveClient() { Close(); }
    KeepAliveClient(const KeepAliveClient&) = delete;
    KeepAliveClient& operator=(const KeepAliveClient&) = delete;

    // The body of a 200 answer; false on any other answer or a broken connection.
    bool Get(const std::string& path, std::string& body) {
        if (fd_ < 0 && !Connect()) return false;
        const std::string request =
            "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size()))
            return Fail();
        std::size_t headEnd;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return Fail();
        const std::string head = buffer_.substr(0, headEnd);
        if (head.compare(0, 12, "HTTP/1.1 200") != 0) return Fail();
        std::size_t length = 0;
        for (const char* name : {"Content-Length:", "content-length:"}) {
            auto at = head.find(name);
            if (at != std::string::npos) length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
        }
        while (buffer_.size() < headEnd + 4 + length)
            if (!Fill()) return Fail();
        body.assign(buffer_, headEnd + 4, length);
        buffer_.erase(0, headEnd + 4 + length);
        return true;
    }

private:
    bool Connect() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return Fail();
        return true;
    }
    bool Fill() {
        char chunk[65536];
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return false;
        ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    bool Fail() {
        Close();
        return false;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        buffer_.clear();
    }
    int port_;
    int fd_ = -1;
    std::string buffer_;
};

// nginx in the foreground as an unprivileged child, on a free loopback port, with its prefix,
// configuration, pid file and logs in `dir`; it serves `dir`/www.
class NginxPeer {
public:
    explicit NginxPeer(const fs::path& dir) : dir_(dir) {
        fs::create_directories(dir_ / "www");
        fs::create_directories(dir_ / "logs");
        port_ = tarvex_bench::FreeLoopbackPort();
        const std::string d = dir_.string();
        std::ofstream conf(dir_ / "nginx.conf");
        conf << "daemon off;\nmaster_process off;\npid " << d << "/nginx.pid;\nerror_log " << d
             << "/logs/error.log warn;\nevents { worker_connections 64; }\nhttp {\n"
             << "  access_log off;\n  keepalive_requests 100000000;\n"
             << "  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d << "/proxy;\n"
             << "  fastcgi_temp_path " << d << "/fastcgi;\n  uwsgi_temp_path " << d << "/uwsgi;\n"
             << "  scgi_temp_path " << d << "/scgi;\n  default_type text/plain;\n"
             << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << d
             << "/www;\n  }\n}\n";
        conf.close();
        const std::string prefix = d + "/", confPath = d + "/nginx.conf",
                          errorLog = d + "/logs/error.log";
        const char* argv[] = {"nginx",          "-p", prefix.c_str(),   "-c",
                              confPath.c_str(), "-e", errorLog.c_str(), nullptr};
        if (posix_spawnp(&pid_, "nginx", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        // Bounded wait for it to listen.
        for (int i = 0; i < 200 && pid_ > 0 && !tarvex_bench::CanConnect(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~NginxPeer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    NginxPeer(const NginxPeer&) = delete;
    NginxPeer& operator=(const NginxPeer&) = delete;

    bool Serve(const std::string& name, const std::string& body) {
        std::ofstream(dir_ / "www" / name, std::ios::binary) << body;
        return pid_ > 0;
    }
    int port() const { return port_; }

private:
    fs::path dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// The stand-ins over the sample fixtures in a child process, and the peers.
struct Servers {
    Servers() {
        dir =
            fs::temp_directory_path() / ("tarvex-console-web-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "program" / "log");
        std::unique_ptr<standins::DataServer> data;
        std::unique_ptr<standins::WebService> web;
        const std::vector<int> ports = child.Start(
            [&](const tarvex_bench::ServerProcess::Report& report) {
                standins::DataServerOptions dataOptions;
                dataOptions.data_dir = (dir / "data").string();
                data = std::make_unique<standins::DataServer>(dataOptions);
                std::string error;
                if (!data->LoadFixtures(TARVEX_SOURCE_DIR "/standins/fixtures", &error) ||
                    !data->Start(&error)) {
                    std::fprintf(stderr, "data server: %s\n", error.c_str());
                    return false;
                }
                SetServerPort(data->port());
                SetTimeout(5);
                standins::WebServiceOptions webOptions;
                webOptions.data_port = data->port();
                web = std::make_unique<standins::WebService>(webOptions);
                if (!web->Start(&error)) {
                    std::fprintf(stderr, "web service: %s\n", error.c_str());
                    return false;
                }
                report({data->port(), web->port()});
                return true;
            },
            [&] {
                web.reset();
                data.reset();
            });
        if (ports.size() == 2) {
            dataPort = ports[0];
            webPort = ports[1];
            SetServerPort(static_cast<unsigned short>(dataPort));
            SetTimeout(5);
        } else {
            std::fprintf(stderr, "stand-ins: the server process did not start\n");
        }
        // The handle log of the key pools goes to a folder of ours.
        tarvex::set_program_folder((dir / "program").string());
        redis = std::make_unique<tarvex_bench::RedisPeer>(dir);
        nginx = std::make_unique<NginxPeer>(dir / "nginx");
    }
    ~Servers() {
        DestroyKeyPoolRegistry();
        nginx.reset();
        redis.reset();
        child.Stop();
        tarvex::set_program_folder("");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    double Redis(const std::vector<std::string>& extra) {
        const std::vector<double> rates = redis->Benchmark(extra);
        return rates.empty() ? 0 : rates.back();
    }

    fs::path dir;
    tarvex_bench::ServerProcess child;
    int dataPort = 0;
    int webPort = 0;
    std::unique_ptr<tarvex_bench::RedisPeer> redis;
    std::unique_ptr<NginxPeer> nginx;
};

Servers& servers() {
    static Servers s;
    return s;
}

// GetInitStat.op round trips on the command channel; `reconnect` drops the connection before
// every call, so each one opens a new channel.
double InitStatRate(int calls, bool reconnect) {
    CWebHandle handle;
    handle.SetTarget(kHost, servers().webPort);
    return TimedRate(calls, [&] {
        if (reconnect) handle.Disconnect();
        return SendGetInitStat(&handle);
    });
}

const Rates& InitStatWarmRates() {
    static const Rates rates = [] {
        auto& s = servers();
        return Interleave(
            kTurns, [] { return InitStatRate(5000, false); },
            [&] {
                return s.Redis({"-n", "20000", "-t", "get"});
            });
    }();
    return rates;
}
void InitStatWarm_Ours(benchmark::State& state) { ReportPeer(state, InitStatWarmRates().ours); }
void InitStatWarm_Redis(benchmark::State& state) { ReportPeer(state, InitStatWarmRates().peer); }
BENCHMARK(InitStatWarm_Ours)->Name("console_get_init_stat_warm/ours");
BENCHMARK(InitStatWarm_Redis)->Name("console_get_init_stat_warm/redis");

const Rates& InitStatConnectRates() {
    static const Rates rates = [] {
        auto& s = servers();
        return Interleave(
            kTurns, [] { return InitStatRate(2000, true); },
            [&] {
                return s.Redis({"-k", "0", "-n", "5000", "-t", "get"});
            });
    }();
    return rates;
}
void InitStatConnect_Ours(benchmark::State& state) {
    ReportPeer(state, InitStatConnectRates().ours);
}
void InitStatConnect_Redis(benchmark::State& state) {
    ReportPeer(state, InitStatConnectRates().peer);
}
BENCHMARK(InitStatConnect_Ours)->Name("console_get_init_stat_connect/ours");
BENCHMARK(InitStatConnect_Redis)->Name("console_get_init_stat_connect/redis");

std::string PackedBytes(const vorn::VariableData& value) {
    int size = value.GetSerializedSize();
    std::string out(static_cast<std::size_t>(size), '\0');
    value.Serialize(out.data(), &size);
    return out;
}

// A group's full image: kind 3, its id and a map of one name.
std::string GroupImage(const std::string& id, const std::string& name) {
    return PackedBytes(vorn::VariableData(3)) + PackedBytes(vorn::VariableData(id.c_str())) +
           PackedBytes(vorn::VariableData(1)) + PackedBytes(vorn::VariableData("zqname")) +
           PackedBytes(vorn::VariableData(name.c_str()));
}

// Requests per second of `pairs` pairs: a new group added under the top group, then saved.
double AddSaveRate(int pairs) {
    CWebHandle handle;
    handle.SetTarget(kHost, servers().webPort);
    const std::string added = GroupImage("", "bench group");
    return 2 * TimedRate(pairs, [&] {
               std::string id;
               if (SendAddMonitor(&handle, "1", reinterpret_cast<const std::uint8_t*>(added.data()),
                                  static_cast<int>(added.size()), id) != 1)
                   return false;
               const std::string saved = GroupImage(id, "bench group saved");
               return SendSaveMonitor(&handle, reinterpret_cast<const std::uint8_t*>(saved.data()),
                                      static_cast<int>(saved.size())) == 1;
           });
}

const Rates& AddSaveRates() {
    static const Rates rates = [] {
        auto& s = servers();
        return Interleave(
            kTurns, [] { return AddSaveRate(200); },
            [&] {
                return s.Redis({"-n", "20000", "-t", "hset"});
            });
    }();
    return rates;
}
void AddSave_Ours(benchmark::State& state) { ReportPeer(state, AddSaveRates().ours); }
void AddSave_Redis(benchmark::State& state) { ReportPeer(state, AddSaveRates().peer); }
BENCHMARK(AddSave_Ours)->Name("console_add_save_monitor/ours");
BENCHMARK(AddSave_Redis)->Name("console_add_save_monitor/redis");

double RecordsRate(int port, const std::string& path, std::size_t expected) {
    KeepAliveClient client(port);
    std::string body;
    return TimedRate(2000, [&] { return client.Get(path, body) && body.size() == expected; });
}

const Rates& RecordsRates() {
    static const Rates rates = [] {
        auto& s = servers();
        std::string body;
        KeepAliveClient once(s.webPort);
        if (!once.Get(kRecordsPath, body) || body.empty() || !s.nginx->Serve("records", body)) {
            std::fprintf(stderr, "records: no body to compare\n");
            return Rates{};
        }
        std::printf("console_get_records: a body of %zu bytes\n", body.size());
        return Interleave(
            kTurns, [&] { return RecordsRate(s.webPort, kRecordsPath, body.size()); },
            [&] { return RecordsRate(s.nginx->port(), "/records", body.size()); });
    }();
    return rates;
}
void Records_Ours(benchmark::State& state) { ReportPeer(state, RecordsRates().ours); }
void Records_Nginx(benchmark::State& state) { ReportPeer(state, RecordsRates().peer); }
BENCHMARK(Records_Ours)->Name("console_get_records/ours");
BENCHMARK(Records_Nginx)->Name("console_get_records/nginx");

// Operations per second of `threads` threads running `one` for `seconds`; failed operations are
// counted apart.
double ThreadedRate(int threads, double seconds, const std::function<bool()>& one, int& failures) {
    std::atomic<bool> stop{false};
    std::atomic<long> done{0}, failed{0};
    std::vector<std::thread> workers;
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            while (!stop.load()) (one() ? done : failed).fetch_add(1);
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& w : workers) w.join();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    failures = static_cast<int>(failed.load());
    return elapsed > 0 ? done.load() / elapsed : 0;
}

bool LeaseAndRead() {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", kHost) != 1) return false;
    std::list<std::string> keys;
    return SelectSubKeys(lease.Key(), keys) == 1 && !keys.empty();
}

bool OpenReadClose() {
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::string> keys;
    const bool ok =
        OpenKey(kHost, "ZQ_INI", "", key, 8) == 1 && SelectSubKeys(key, keys) == 1 && !keys.empty();
    CloseCTHandle(key);
    return ok;
}

// Both sides for `threads` threads, measured once, one after the other.
const Rates& LeaseRates(int threads) {
    static std::map<int, Rates> figures;
    auto known = figures.find(threads);
    if (known != figures.end()) return known->second;
    servers();
    int failedOurs = 0, failedOwn = 0;
    Rates rates;
    rates.ours = ThreadedRate(threads, 3.0, LeaseAndRead, failedOurs);
    rates.peer = ThreadedRate(threads, 3.0, OpenReadClose, failedOwn);
    if (failedOurs > 0 || failedOwn > 0)
        std::printf("console_key_lease_%d_threads: %d leases and %d own opens failed\n", threads,
                    failedOurs, failedOwn);
    return figures[threads] = rates;
}

const bool g_registered = [] {
    for (int threads : {1, 11, 50}) {
        const std::string name = "console_key_lease_" + std::to_string(threads) + "_threads";
        benchmark::RegisterBenchmark((name + "/ours").c_str(), [threads](benchmark::State& s) {
            ReportPeer(s, LeaseRates(threads).ours);
        });
        benchmark::RegisterBenchmark(
            (name + "/own_handles").c_str(),
            [threads](benchmark::State& s) { ReportPeer(s, LeaseRates(threads).peer); });
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    // The stand-ins' process is forked before any thread of this one starts.
    servers();
    return tarvex_bench::RunComparisons(argc, argv);
}
