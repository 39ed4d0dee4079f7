// The stand-ins under hostile clients, on loopback, all in this process:
//   - requests per second of 64 well-behaved clients (the data server's clock request on
//     persistent connections) with 256 slow senders attached, against the same clients alone,
//     in turns (alone, flooded, alone, flooded ...), five turns each, medians and spreads;
//   - how long a fresh client waits for its answer while the flood goes on (the 64 clients
//     paused, their connections kept);
//   - the web service's memory while 128 command channels each announce a 1 MiB frame and send
//     40 bytes of it;
//   - processor time the web service spends on one oversized request head (1.25 MiB).
// Slow senders trickle one byte per second of a request that never ends and reconnect as soon
// as they are closed. Clients come from several loopback addresses (127.0.0.x) as users on
// other machines would; every byte goes to 127.0.0.1.
#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "interleave.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kTurns = 5;
constexpr int kClients = 64;
constexpr int kSlowSenders = 256;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A TCP connection to 127.0.0.1:port from the loopback address `from` (127.0.0.<from>).
int Connect(uint16_t port, int from, bool nonblocking) {
    const int fd =
        ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (nonblocking ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(0x7F000000u | static_cast<uint32_t>(from));
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return -1;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    if (!nonblocking) {
        timeval bound{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    }
    return fd;
}

bool SendAll(int fd, const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

bool ReceiveAll(int fd, size_t n) {
    char buffer[256];
    while (n > 0) {
        const ssize_t got = ::recv(fd, buffer, std::min(n, sizeof buffer), 0);
        if (got <= 0) return false;
        n -= static_cast<size_t>(got);
    }
    return true;
}

std::string I32(int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

// The data server's clock request (service 4, command 21) and its 20-byte reply.
const std::string& ClockRequest() {
    static const std::string request = I32(12) + I32(4) + I32(21);
    return request;
}
constexpr size_t kClockReply = 20;

// One request and its answer on a new connection: the time it took, or a negative figure when
// it was not answered within `bound`.
double FreshClientSeconds(uint16_t port, int from) {
    const auto start = Clock::now();
    const int fd = Connect(port, from, false);
    if (fd < 0) return -1;
    timeval bound{40, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    const bool ok = SendAll(fd, ClockRequest()) && ReceiveAll(fd, kClockReply);
    ::close(fd);
    return ok ? Seconds(Clock::now() - start) : -1;
}

// kClients threads, each asking for the clock on its own connection (a new one when the server
// closes it), counting answers.
class Clients {
public:
    explicit Clients(uint16_t port) {
        for (int i = 0; i < kClients; ++i) {
            threads_.emplace_back([this, port, i] {
                int fd = -1;
                while (!stop_) {
                    if (paused_) {
                        std::this_thread::sleep_for(1ms);
                        continue;
                    }
                    if (fd < 0) fd = Connect(port, 10 + i / 16, false);
                    if (fd < 0) {
                        std::this_thread::sleep_for(1ms);
                        continue;
                    }
                    if (SendAll(fd, ClockRequest()) && ReceiveAll(fd, kClockReply)) {
                        ++answered_;
                    } else {
                        ::close(fd);
                        fd = -1;
                    }
                }
                if (fd >= 0) ::close(fd);
            });
        }
    }
    ~Clients() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    // Paused clients keep their connections and send nothing.
    void Pause(bool paused) { paused_ = paused; }
    // Answers per second over `window`.
    double Rate(Clock::duration window) {
        const uint64_t before = answered_;
        const auto start = Clock::now();
        std::this_thread::sleep_for(window);
        return (answered_ - before) / Seconds(Clock::now() - start);
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> paused_{false};
    std::atomic<uint64_t> answered_{0};
    std::vector<std::thread> threads_;
};

// kSlowSenders connections from eight addresses, each sending one byte per second of an ini
// write whose 308-byte body never arrives within any deadline; a connection the server closes
// is opened again at once.
class SlowSenders {
public:
    explicit SlowSenders(uint16_t port) : port_(port) {
        request_ = I32(12) + I32(4) + I32(22) + std::string(308, 'x');
        thread_ = std::thread([this] { Run(); });
    }
    ~SlowSenders() {
        stop_ = true;
        thread_.join();
    }
    uint64_t reconnects() const { return reconnects_; }

private:
    struct Sender {
        int fd = -1;
        size_t sent = 0;
    };
    void Open(Sender& s, int i) {
        if (s.fd >= 0) {
            ::close(s.fd);
            ++reconnects_;
        }
        s.fd = Connect(port_, 20 + i % 8, true);
        s.sent = 0;
    }
    void Run() {
        std::vector<Sender> senders(kSlowSenders);
        for (int i = 0; i < kSlowSenders; ++i) Open(senders[i], i);
        auto next_byte = Clock::now();
        std::vector<pollfd> fds(kSlowSenders);
        while (!stop_) {
            if (Clock::now() >= next_byte) {
                for (int i = 0; i < kSlowSenders; ++i) {
                    Sender& s = senders[i];
                    if (s.fd < 0) {
                        Open(s, i);
                        continue;
                    }
                    const ssize_t n = ::send(s.fd, request_.data() + s.sent % request_.size(), 1,
                                             MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n == 1)
                        ++s.sent;
                    else if (errno != EAGAIN && errno != ENOTCONN)
                        Open(s, i);
                }
                next_byte += 1s;
            }
            // Closed connections are opened again as soon as the close is seen.
            for (int i = 0; i < kSlowSenders; ++i)
                fds[i] = {senders[i].fd, static_cast<short>(POLLRDHUP), 0};
            ::poll(fds.data(), fds.size(), 20);
            for (int i = 0; i < kSlowSenders; ++i) {
                if (fds[i].revents & (POLLRDHUP | POLLHUP | POLLERR)) Open(senders[i], i);
            }
        }
        for (Sender& s : senders)
            if (s.fd >= 0) ::close(s.fd);
    }

    uint16_t port_;
    std::string request_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> reconnects_{0};
    std::thread thread_;
};

struct Spread {
    double median, low, high;
};
Spread SpreadOf(const std::vector<double>& v) {
    return {tarvex_bench::Median(v), *std::min_element(v.begin(), v.end()),
            *std::max_element(v.begin(), v.end())};
}

// Bytes the allocator hands out now (every arena, mapped blocks included).
size_t HeapInUse() {
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

double ProcessCpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void SlowSenderFigures(uint16_t port) {
    tarvex_bench::SetGoal("standins_64_clients_with_256_slow_senders", "undisturbed", 0.8);
    tarvex_bench::SetGoal("standins_fresh_client_under_flood", "goal", 1.0, true);
    std::vector<double> alone, flooded, fresh;
    int unanswered = 0;
    Clients clients(port);
    std::this_thread::sleep_for(500ms);  // every client connected
    uint64_t reconnects = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        alone.push_back(clients.Rate(1s));
        {
            SlowSenders flood(port);
            std::this_thread::sleep_for(2s);  // the flood holds what it can
            flooded.push_back(clients.Rate(1s));
            // The fresh client comes while only the flood goes on, as a user's would.
            clients.Pause(true);
            const double waited = FreshClientSeconds(port, 99);
            clients.Pause(false);
            if (waited < 0) ++unanswered;
            fresh.push_back(waited < 0 ? 40.0 : waited);
            reconnects += flood.reconnects();
        }
        std::this_thread::sleep_for(500ms);  // the flood's connections are gone
    }
    const Spread a = SpreadOf(alone), f = SpreadOf(flooded), w = SpreadOf(fresh);
    std::printf(
        "requests/s alone: median %.0f (%.0f-%.0f); with %d slow senders: median %.0f "
        "(%.0f-%.0f); slow senders closed and reopened: %llu\n",
        a.median, a.low, a.high, kSlowSenders, f.median, f.low, f.high,
        static_cast<unsigned long long>(reconnects));
    std::printf(
        "fresh client under the flood: median %.3f s (%.3f-%.3f), %d of %d unanswered "
        "within 40 s\n",
        w.median, w.low, w.high, unanswered, kTurns);
    tarvex_bench::PrintComparison("standins_64_clients_with_256_slow_senders", f.median, "req/s",
                                  "undisturbed", a.median, "req/s");
    tarvex_bench::PrintComparison("standins_fresh_client_under_flood", w.median * 1000, "ms",
                                  "goal", 1000, "ms");
}

void AnnouncedFrameFigures(uint16_t web_port) {
    tarvex_bench::SetGoal("standins_heap_per_announced_frame", "goal", 1.0, true);
    constexpr int kChannels = 128;
    std::string opening = "GET /GetMonitorWork.op HTTP/1.1\r\n\r\n";
    std::string frame = std::string(1, '\x03') + I32(1 << 20);
    frame += std::string(40 - frame.size(), 'a');
    std::vector<double> held, left;
    for (int turn = 0; turn < kTurns; ++turn) {
        ::malloc_trim(0);
        const size_t before = HeapInUse();
        std::vector<int> fds;
        for (int i = 0; i < kChannels; ++i) {
            const int fd = Connect(web_port, 30 + i / 32, false);
            if (fd >= 0 && SendAll(fd, opening + frame)) fds.push_back(fd);
        }
        std::this_thread::sleep_for(500ms);  // every channel read what it was sent
        held.push_back((static_cast<double>(HeapInUse()) - before) / kChannels);
        for (int fd : fds) ::close(fd);
        std::this_thread::sleep_for(500ms);
        left.push_back(static_cast<double>(HeapInUse()) - before);
    }
    const Spread h = SpreadOf(held), l = SpreadOf(left);
    std::printf(
        "announced 1 MiB frames, 40 bytes sent on each of %d channels: heap per channel "
        "median %.0f bytes (%.0f-%.0f); after they closed %.0f bytes (%.0f-%.0f)\n",
        kChannels, h.median, h.low, h.high, l.median, l.low, l.high);
    tarvex_bench::PrintComparison("standins_heap_per_announced_frame", h.median, "bytes", "goal",
                                  64 << 10, "bytes");
}

void OversizedHeadFigures(uint16_t web_port) {
    tarvex_bench::SetGoal("standins_cpu_per_oversized_head", "goal", 1.0, true);
    constexpr size_t kHead = 1280 << 10;  // 1.25 MiB
    const std::string head = "GET /usercheck.dyn HTTP/1.1\r\nX-Filler: " + std::string(kHead, 'h');
    std::vector<double> cpu, wall;
    int answered = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        const double cpu_before = ProcessCpuSeconds();
        const auto start = Clock::now();
        const int fd = Connect(web_port, 40, false);
        if (fd < 0) continue;
        timeval bound{90, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        // The head goes out from its own thread: the server may answer before it has read it.
        std::thread sender([&] { SendAll(fd, head); });
        char reply[64] = {};
        const ssize_t got = ::recv(fd, reply, sizeof reply - 1, MSG_WAITALL);
        if (got > 12 && std::strncmp(reply + 9, "431", 3) == 0) ++answered;
        wall.push_back(Seconds(Clock::now() - start));
        ::shutdown(fd, SHUT_RDWR);
        sender.join();
        ::close(fd);
        cpu.push_back(ProcessCpuSeconds() - cpu_before);
    }
    if (cpu.empty()) return;
    const Spread c = SpreadOf(cpu), w = SpreadOf(wall);
    std::printf(
        "1.25 MiB head: processor time median %.4f s (%.4f-%.4f), answered in median "
        "%.4f s (%.4f-%.4f), 431 received %d of %d\n",
        c.median, c.low, c.high, w.median, w.low, w.high, answered, kTurns);
    tarvex_bench::PrintComparison("standins_cpu_per_oversized_head", c.median * 1000, "ms", "goal",
                                  50, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);

    const fs::path dir =
        fs::temp_directory_path() / ("tarvex-standins-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        standins::DataServerOptions data_options;
        data_options.data_dir = dir.string();
        standins::DataServer data(data_options);
        std::string error;
        if (!data.Start(&error)) {
            std::fprintf(stderr, "data server: %s\n", error.c_str());
            return 1;
        }
        standins::WebServiceOptions web_options;
        web_options.data_port = data.port();
        standins::WebService web(web_options);
        if (!web.Start(&error)) {
            std::fprintf(stderr, "web service: %s\n", error.c_str());
            return 1;
        }
        const char* only = argc > 1 ? argv[1] : "";
        if (!*only || std::strstr("flood", only)) SlowSenderFigures(data.port());
        if (!*only || std::strstr("frames", only)) AnnouncedFrameFigures(web.port());
        if (!*only || std::strstr("heads", only)) OversizedHeadFigures(web.port());
        web.Stop();
        data.Stop();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return tarvex_bench::CheckStatus(check);
}
