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
#include "standins/data_server.h"
#include "standins/hqu_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr const char* kHost = "127.0.0.1";

std::uint16_t FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

bool CanConnect(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& out) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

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

    redis_port = FreePort();
    redis = Spawn({"redis-server", "--port", std::to_string(redis_port), "--bind", "127.0.0.1",
                   "--save", "", "--appendonly", "no", "--dir", dir.string()},
                  (dir / "redis.log").string());
    // Bounded wait for the peer to listen.
    for (int i = 0; i < 200 && redis > 0 && !CanConnect(redis_port); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  ~Servers() {
    if (redis > 0) {
      ::kill(redis, SIGTERM);
      ::waitpid(redis, nullptr, 0);
    }
    hqu.reset();
    data.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // redis-benchmark with one client, no pipelining and a new connection per request; the
  // requests per second of the last test it printed.
  double RedisConnectPerCall(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"redis-benchmark", "-h", kHost, "-p", std::to_string(redis_port),
                                     "-c", "1", "-k", "0", "-P", "1", "-q"};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string out = (dir / "redis-benchmark.out").string();
    pid_t pid = Spawn(args, out);
    if (pid <= 0) return 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    double rate = 0;
    FILE* f = std::fopen(out.c_str(), "r");
    if (f == nullptr) return 0;
    char line[4096];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      std::string text(line);
      for (std::size_t cr; (cr = text.find('\r')) != std::string::npos;) text = text.substr(cr + 1);
      const auto at = text.find(" requests per second");
      if (at == std::string::npos) continue;
      const auto start = text.rfind(' ', at - 1);
      rate = std::atof(text.substr(start + 1, at - start - 1).c_str());
    }
    std::fclose(f);
    return rate;
  }

  fs::path dir;
  std::unique_ptr<standins::DataServer> data;
  std::unique_ptr<standins::HqUServer> hqu;
  std::uint16_t redis_port = 0;
  pid_t redis = -1;
};

Servers& servers() {
  static Servers s;
  return s;
}

// Round trips are spent waiting, not computing: rates are per wall-clock second.
struct WallRate {
  explicit WallRate(benchmark::State& s) : state(s), start(std::chrono::steady_clock::now()) {}
  ~WallRate() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > 0) state.counters["items_per_second"] = static_cast<double>(state.iterations()) / seconds;
  }
  benchmark::State& state;
  std::chrono::steady_clock::time_point start;
};

void ReportPeer(benchmark::State& state, double rate) {
  for (auto _ : state) {
  }
  if (rate <= 0) {
    state.SkipWithError("redis-benchmark gave no figure");
    return;
  }
  state.counters["items_per_second"] = rate;
}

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
