// Comparisons of request/reply rates taken in turns: ours, the peer, ours, the peer ..., each
// figure the median of its turns, so that a busy moment of the machine does not fall on one side
// only. And a child process for the stand-in servers, so that their threads do not share the
// client's process.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tarvex_bench {

struct Rates {
    double ours = 0;
    double peer = 0;
};

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Calls per second of `calls` calls of `one` (which returns false on failure: rate 0).
inline double TimedRate(int calls, const std::function<bool()>& one) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        if (!one()) return 0;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds > 0 ? calls / seconds : 0;
}

// `turns` turns of ours then the peer; the medians of each side's rates.
inline Rates Interleave(int turns, const std::function<double()>& ours,
                        const std::function<double()>& peer) {
    std::vector<double> a, b;
    for (int t = 0; t < turns; ++t) {
        a.push_back(ours());
        b.push_back(peer());
    }
    return Rates{Median(a), Median(b)};
}

// Runs `serve` in a child process forked now (call it before any thread starts). serve starts the
// servers, writes the numbers the parent needs (ports) with `report`, and returns; the child
// then waits until the parent ends or calls StopServers(), and tears the servers down.
class ServerProcess {
public:
    using Report = std::function<void(const std::vector<int>&)>;

    // Starts the child; the numbers it reported, or an empty list when it failed.
    std::vector<int> Start(const std::function<bool(const Report&)>& serve,
                           const std::function<void()>& teardown) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return {};
        pid_ = ::fork();
        if (pid_ < 0) return {};
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            std::vector<int> numbers;
            const bool ok = serve([&](const std::vector<int>& n) { numbers = n; });
            std::string line;
            for (int n : numbers) line += std::to_string(n) + " ";
            line += ok ? "ok\n" : "failed\n";
            if (::write(up[1], line.data(), line.size()) < 0) std::_Exit(1);
            ::close(up[1]);
            char c;
            while (::read(down[0], &c, 1) > 0) {
            }
            teardown();
            std::_Exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        stop_ = down[1];
        std::string text;
        char buffer[256];
        ssize_t got;
        while ((got = ::read(up[0], buffer, sizeof buffer)) > 0) text.append(buffer, got);
        ::close(up[0]);
        std::vector<int> numbers;
        std::size_t at = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            std::size_t end = text.find(' ', at);
            if (end == std::string::npos) break;
            numbers.push_back(std::atoi(text.substr(at, end - at).c_str()));
            at = end + 1;
        }
        if (text.compare(at, 2, "ok") != 0) return {};
        return numbers;
    }

    // Asks the child to tear its servers down and waits for it.
    void Stop() {
        if (stop_ >= 0) ::close(stop_);
        stop_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~ServerProcess() { Stop(); }

private:
    pid_t pid_ = -1;
    int stop_ = -1;
};

}  // namespace tarvex_bench
