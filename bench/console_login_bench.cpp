// The console's login at scale, as an operator meets it, against the goals an operator notices,
// and the stand-in data server's request rate against redis, in one run:
//   login_tree_<n>_<warm|cold>     TarvexEx started with a command-line login (--exit-after-load)
//                                  until the loader hands the monitor tree, its states rolled
//                                  up, to the tree pane: the seconds the program prints, from its
//                                  start to the end of the load (login to tree and states shown);
//   login_picture_<n>_<warm|cold>  the same login with a main frame (--screenshot) until the
//                                  desktop with the tree is written and the program has ended:
//                                  the frame, the second the loader waits after it, the picture
//                                  and the exit included (printed, no goal);
//   login_requests_<n>_<...>       the data-server requests one login made (the stand-ins'
//                                  request log), and their growth from 10k to 100k objects
//                                  against the growth of the objects (less than linear);
//   data_server_get_property       the stand-in data server serving the 100k set: property reads
//                                  on an open key handle against redis GET (redis-benchmark, one
//                                  client, no pipelining), in turns, as datalane_bench has them.
// Sets: tarvex-standins --generate 10000 and 100000 (groups of 100 devices of four monitors, a
// day of records for the first 1,000 monitors) beside the sample data, each in a child process of
// its own, as the stand-ins run beside the console. Warm: the console's local copies (the
// Cache/<server> folder of its program folder) kept from the login before; cold: that folder
// removed first. Cold and warm logins take turns, five of each per set.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "datalane/datalane.h"
#include "interleave.h"
#include "redis_peer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTurns = 5;
constexpr double kTreeWarmGoalMs = 3000;
constexpr double kTreeColdGoalMs = 10000;
constexpr double kStatesGoalMs = 10000;

const fs::path& ProgramFolder() {
    static const fs::path folder = TARVEX_BENCH_PROGRAM_FOLDER;
    return folder;
}

fs::path BenchFolder() {
    return fs::temp_directory_path() / ("tarvex-login-bench-" + std::to_string(::getpid()));
}

// Starts a program with its output in `out`; `display` false leaves DISPLAY out of its
// environment (the console then runs on its headless screen).
pid_t Spawn(const std::vector<std::string>& args, const std::string& out, bool display) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (display || std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::size_t DataServerLines(const fs::path& log) {
    std::ifstream in(log);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("data server:", 0) == 0) ++n;
    return n;
}

// One generated set served by tarvex-standins in a child process.
class StandIns {
public:
    explicit StandIns(int objects) : objects_(objects) {
        dir_ = BenchFolder() / std::to_string(objects);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        dataPort_ = tarvex_bench::FreeLoopbackPort();
        hquPort_ = tarvex_bench::FreeLoopbackPort();
        webPort_ = tarvex_bench::FreeLoopbackPort();
        const std::string source = TARVEX_SOURCE_DIR;
        pid_ = Spawn({(ProgramFolder() / "tarvex-standins").string(), "--data-dir",
                      (dir_ / "data").string(), "--fixtures", source + "/standins/fixtures",
                      "--hqu-fixtures", source + "/standins/hqu/fixtures", "--dataserver-port",
                      std::to_string(dataPort_), "--hqu-port", std::to_string(hquPort_),
                      "--web-port", std::to_string(webPort_), "--generate", std::to_string(objects),
                      "--generate-days", "1", "--request-log", RequestLog().string()},
                     (dir_ / "standins.out").string(), false);
        // Generating 100,000 objects and their records takes about a minute on a busy machine.
        const auto deadline = Clock::now() + std::chrono::minutes(15);
        while (pid_ > 0 && !tarvex_bench::CanConnect(webPort_) && Clock::now() < deadline) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (pid_ <= 0 || !tarvex_bench::CanConnect(webPort_))
            std::fprintf(stderr,
                         "console_login_bench: the stand-ins of %d objects did not start "
                         "(see %s)\n",
                         objects, (dir_ / "standins.out").c_str());
    }
    ~StandIns() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    bool running() const { return pid_ > 0; }
    int objects() const { return objects_; }
    std::uint16_t dataPort() const { return dataPort_; }
    fs::path RequestLog() const { return dir_ / "requests.log"; }

    struct Login {
        double ms = -1;        // the program's whole run
        double loadedMs = -1;  // what it printed: start to the end of the load
        std::size_t requests = 0;
    };
    // One login of TarvexEx with `mode` (--screenshot FILE or --exit-after-load); ms -1 when it
    // did not end with code 0.
    Login RunLogin(const std::vector<std::string>& mode) const {
        std::vector<std::string> args = {(ProgramFolder() / "TarvexEx").string(),
                                         "-a",
                                         "127.0.0.1",
                                         "-u",
                                         "admin",
                                         "-sc",
                                         "admin",
                                         "-pw",
                                         std::to_string(webPort_),
                                         "-pc",
                                         std::to_string(hquPort_),
                                         "-pt",
                                         std::to_string(dataPort_)};
        args.insert(args.end(), mode.begin(), mode.end());
        const std::size_t before = DataServerLines(RequestLog());
        const fs::path out = dir_ / "console.out";
        std::error_code ignored;
        fs::remove(out, ignored);
        const auto start = Clock::now();
        const pid_t pid = Spawn(args, out.string(), false);
        int status = -1;
        if (pid > 0) ::waitpid(pid, &status, 0);
        Login login;
        if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            login.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // "TarvexEx: loaded <n> objects, <n> nodes, <n> templates in <s> seconds (loaded)"
        std::ifstream printed(out);
        for (std::string line; std::getline(printed, line);) {
            const auto in = line.find(" templates in ");
            if (line.rfind("TarvexEx: loaded ", 0) == 0 && in != std::string::npos &&
                line.find("(loaded)") != std::string::npos)
                login.loadedMs = 1000.0 * std::atof(line.c_str() + in + 14);
        }
        // The log is written as requests are answered; the console's last ones precede its exit.
        login.requests = DataServerLines(RequestLog()) - before;
        return login;
    }

private:
    int objects_;
    fs::path dir_;
    std::uint16_t dataPort_ = 0, hquPort_ = 0, webPort_ = 0;
    pid_t pid_ = -1;
};

std::vector<std::unique_ptr<StandIns>>& Sets() {
    static std::vector<std::unique_ptr<StandIns>> sets;
    return sets;
}

StandIns* SetOf(int objects) {
    for (auto& s : Sets())
        if (s->objects() == objects) return s.get();
    return nullptr;
}

// The console's local copies of the server's data: its program folder's Cache/<server>.
void DropLocalCopies() {
    std::error_code ec;
    fs::remove_all(ProgramFolder() / "Cache" / "127.0.0.1", ec);
}

struct LoginFigures {
    std::vector<double> tree, picture;
    std::vector<double> requests;
};

void PrintAgainstGoal(const std::string& name, const std::vector<double>& ms, double goal) {
    tarvex_bench::PrintComparison(name, ms, "ms", "goal", std::vector<double>(ms.size(), goal),
                                  "ms");
}

void PrintFigures(const std::string& name, const std::vector<double>& ms) {
    const tarvex_bench::Spread s = tarvex_bench::SpreadOf(ms);
    std::printf("%s: %.0f ms (%.0f-%.0f, %zu logins)\n", name.c_str(), s.median, s.min, s.max,
                s.count);
}

void PrintRequests(const std::string& name, const std::vector<double>& requests) {
    const tarvex_bench::Spread s = tarvex_bench::SpreadOf(requests);
    std::printf("%s: %.0f data-server requests per login (%.0f-%.0f, %zu logins)\n", name.c_str(),
                s.median, s.min, s.max, s.count);
}

// Turns of a cold and a warm login per set, each login once to the tree and once to the end of
// the load; the figures printed against the goals, and the requests per login.
void RunLogins() {
    std::map<std::string, LoginFigures> figures;
    for (auto& set : Sets()) {
        if (!set->running()) continue;
        const std::string shot = (BenchFolder() / "login.png").string();
        // A first login fills the local copies and the servers' own caches for the turns.
        set->RunLogin({"--exit-after-load"});
        for (int turn = 0; turn < kTurns; ++turn) {
            for (const bool warm : {false, true}) {
                const std::string name =
                    std::to_string(set->objects() / 1000) + "k_" + (warm ? "warm" : "cold");
                LoginFigures& f = figures[name];
                if (!warm) DropLocalCopies();
                const StandIns::Login loaded = set->RunLogin({"--exit-after-load"});
                if (!warm) DropLocalCopies();
                const StandIns::Login picture = set->RunLogin({"--screenshot", shot});
                if (loaded.ms < 0 || loaded.loadedMs < 0 || picture.ms < 0) {
                    std::fprintf(stderr, "console_login_bench: a %s login failed\n", name.c_str());
                    continue;
                }
                f.tree.push_back(loaded.loadedMs);
                f.picture.push_back(picture.ms);
                f.requests.push_back(static_cast<double>(loaded.requests));
            }
        }
    }
    std::printf("\n");
    for (const auto& [name, f] : figures) {
        const bool warm = name.find("warm") != std::string::npos;
        PrintAgainstGoal("login_tree_" + name, f.tree, warm ? kTreeWarmGoalMs : kTreeColdGoalMs);
        // The states come with the tree: the loader rolls them up before it hands the tree over.
        PrintAgainstGoal("login_states_" + name, f.tree, kStatesGoalMs);
        PrintFigures("login_picture_" + name, f.picture);
        PrintRequests("login_requests_" + name, f.requests);
    }
    // Requests per warm login grow less than linearly with the objects: their growth from 10k to
    // 100k objects against the objects' own growth (10x).
    auto small = figures.find("10k_warm"), large = figures.find("100k_warm");
    if (small != figures.end() && large != figures.end() && !small->second.requests.empty() &&
        !large->second.requests.empty()) {
        const double growth = tarvex_bench::SpreadOf(large->second.requests).median /
                              tarvex_bench::SpreadOf(small->second.requests).median;
        tarvex_bench::PrintComparison("login_requests_growth_10k_to_100k_warm", growth, "x",
                                      "objects", 10.0, "x");
    }
}

// ---- The stand-in data server's request rate against redis --------------------------------

tarvex_bench::RedisPeer& Redis() {
    static tarvex_bench::RedisPeer redis(BenchFolder());
    return redis;
}

void GetProperty_ours(benchmark::State& state) {
    StandIns* set = SetOf(100000);
    double rate = 0;
    if (set != nullptr && set->running()) {
        SetServerPort(set->dataPort());
        void* key = reinterpret_cast<void*>(~std::uintptr_t{0});
        if (OpenKey("127.0.0.1", "ZQSE", "1", key, 40) == 1) {
            vorn::VariableData got;
            rate = tarvex_bench::TimedRate(20000,
                                           [&] { return GetKeyProperty(key, "zqname", got) == 1; });
        }
        CloseCTHandle(key);
    }
    tarvex_bench::ReportPeer(state, rate);
}

void GetProperty_redis(benchmark::State& state) {
    static const bool filled = [] {
        Redis().Benchmark({"-n", "1", "set", "zqname", "Generated"});
        return true;
    }();
    (void)filled;
    const std::vector<double> rates = Redis().Benchmark({"-n", "20000", "get", "zqname"});
    tarvex_bench::ReportPeer(state, rates.empty() ? 0.0 : rates.back());
}

}  // namespace

int main(int argc, char** argv) {
    fs::create_directories(BenchFolder());
    for (int objects : {10000, 100000}) Sets().push_back(std::make_unique<StandIns>(objects));

    tarvex_bench::RegisterInTurns(
        "data_server_get_property", {{"ours", GetProperty_ours}, {"redis", GetProperty_redis}},
        [](benchmark::internal::Benchmark* b) { b->Iterations(1); }, kTurns);
    // At least as fast as redis on the same loopback, one synchronous client each.
    tarvex_bench::SetGoal("data_server_get_property", "redis", 1.0);
    for (const char* size : {"10k", "100k"}) {
        for (const char* kind : {"warm", "cold"}) {
            const std::string name = std::string(size) + "_" + kind;
            tarvex_bench::SetGoal("login_tree_" + name, "goal", 1.0, true);
            tarvex_bench::SetGoal("login_states_" + name, "goal", 1.0, true);
        }
    }
    // Less than linear: the requests grow by less than the objects do.
    tarvex_bench::SetGoal("login_requests_growth_10k_to_100k_warm", "objects", 1.0, true);

    const int status = tarvex_bench::RunComparisons(argc, argv, RunLogins);
    Sets().clear();
    std::error_code ec;
    fs::remove_all(BenchFolder(), ec);
    return status;
}
