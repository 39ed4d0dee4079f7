// A redis-server on a free loopback port, driven by redis-benchmark with one client and no
// pipelining: the peer that bounds what one synchronous request/reply client can do.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/loopback_client.h"
#include "testing/loopback_listener.h"

extern char** environ;

namespace tarvex_bench {

// A loopback port nothing listens on: an ephemeral listener's, closed again.
inline std::uint16_t FreeLoopbackPort() {
    const tarvex_test::LoopbackListener probe;
    return static_cast<std::uint16_t>(probe.Port());
}

inline bool CanConnect(std::uint16_t port) { return tarvex_test::LoopbackClient(port).connected(); }

// Starts a program with its standard output in `out` and its errors discarded; -1 on failure.
inline pid_t SpawnQuiet(const std::vector<std::string>& args, const std::string& out) {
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

class RedisPeer {
public:
    // Runs redis-server without persistence, its files in `dir`, until the peer is destroyed.
    explicit RedisPeer(std::filesystem::path dir) : dir_(std::move(dir)) {
        port_ = FreeLoopbackPort();
        pid_ = SpawnQuiet({"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                           "--save", "", "--appendonly", "no", "--dir", dir_.string()},
                          (dir_ / "redis.log").string());
        // Bounded wait for the server to listen.
        for (int i = 0; i < 200 && pid_ > 0 && !CanConnect(port_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ~RedisPeer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RedisPeer(const RedisPeer&) = delete;
    RedisPeer& operator=(const RedisPeer&) = delete;

    std::uint16_t port() const { return port_; }

    // redis-benchmark with one client and no pipelining plus `extra` arguments ("-k", "0" for a
    // new connection per request; "-t", ... for the tests): requests per second of each test, in
    // the order it printed them.
    std::vector<double> Benchmark(const std::vector<std::string>& extra) const {
        std::vector<std::string> args = {"redis-benchmark",
                                         "-h",
                                         "127.0.0.1",
                                         "-p",
                                         std::to_string(port_),
                                         "-c",
                                         "1",
                                         "-P",
                                         "1",
                                         "-q"};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string out = (dir_ / "redis-benchmark.out").string();
        std::vector<double> rates;
        pid_t pid = SpawnQuiet(args, out);
        if (pid <= 0) return rates;
        int status = 0;
        ::waitpid(pid, &status, 0);
        FILE* f = std::fopen(out.c_str(), "r");
        if (f == nullptr) return rates;
        char line[4096];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            // Lines end in "... <n> requests per second, p50=..."; progress lines are overwritten
            // with CR, so only the text after the last CR counts.
            std::string text(line);
            for (std::size_t cr; (cr = text.find('\r')) != std::string::npos;)
                text = text.substr(cr + 1);
            const auto at = text.find(" requests per second");
            if (at == std::string::npos) continue;
            const auto start = text.rfind(' ', at - 1);
            rates.push_back(std::atof(text.substr(start + 1, at - start - 1).c_str()));
        }
        std::fclose(f);
        return rates;
    }

private:
    std::filesystem::path dir_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace tarvex_bench
