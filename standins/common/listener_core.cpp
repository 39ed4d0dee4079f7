#include "listener_core.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace standins {
namespace {

// Failures of accept that mean the process is short of something: back off instead of spinning.
bool IsShortage(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

}  // namespace

ListenerCore::ListenerCore(ListenerSettings settings, Listener::Serve serve)
    : settings_(std::move(settings)), serve_(std::move(serve)) {
    if (settings_.max_connections == 0) settings_.max_connections = 1;
}

ListenerCore::~ListenerCore() { Stop(); }

std::chrono::milliseconds ListenerCore::Now() const {
    if (settings_.clock) return settings_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void ListenerCore::Count(uint64_t ListenerStats::*counter, uint64_t n) {
    {
        std::lock_guard lock(stats_mu_);
        stats_.*counter += n;
    }
    stats_cv_.notify_all();
}

ListenerStats ListenerCore::stats() const {
    std::lock_guard lock(stats_mu_);
    return stats_;
}

bool ListenerCore::WaitFor(const std::function<bool(const ListenerStats&)>& holds,
                           std::chrono::milliseconds bound) const {
    std::unique_lock lock(stats_mu_);
    return stats_cv_.wait_for(lock, bound, [&] { return holds(stats_); });
}

bool ListenerCore::Start(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        if (listen_fd_ >= 0) ::close(listen_fd_);
        if (wake_fd_ >= 0) ::close(wake_fd_);
        listen_fd_ = wake_fd_ = -1;
        return false;
    };
    if (running_) return fail("already started");
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(settings_.port);
    const int rc = ::getaddrinfo(settings_.host.empty() ? nullptr : settings_.host.c_str(),
                                 service.c_str(), &hints, &found);
    if (rc != 0) return fail(settings_.host + ": " + gai_strerror(rc));
    std::string last_error = "no address";
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            last_error = std::strerror(errno);
            continue;
        }
        int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, settings_.backlog) == 0) {
            listen_fd_ = fd;
            break;
        }
        last_error = std::strerror(errno);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    if (listen_fd_ < 0) return fail(settings_.host + ":" + service + ": " + last_error);
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &len);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd_ < 0) return fail(std::string("eventfd: ") + std::strerror(errno));
    stopping_ = false;
    try {
        accept_thread_ = std::thread([this] { AcceptLoop(); });
    } catch (const std::system_error& e) {
        return fail(std::string("accept thread: ") + e.what());
    }
    running_ = true;
    return true;
}

void ListenerCore::Stop() {
    if (!running_) return;
    stopping_ = true;
    WakeAcceptLoop();
    if (accept_thread_.joinable()) accept_thread_.join();
    {
        std::lock_guard lock(slots_mu_);
        for (auto& slot : slots_) {
            slot.connection->Wake();
            slot.connection->ShutDown();
        }
    }
    Reap(true);
    ::close(listen_fd_);
    ::close(wake_fd_);
    listen_fd_ = wake_fd_ = -1;
    running_ = false;
}

void ListenerCore::Tick() {
    WakeAcceptLoop();
    std::lock_guard lock(slots_mu_);
    for (auto& slot : slots_) slot.connection->Wake();
}

void ListenerCore::WakeAcceptLoop() {
    const uint64_t one = 1;
    if (wake_fd_ >= 0) (void)!::write(wake_fd_, &one, sizeof one);
}

void ListenerCore::ConnectionIdle() {
    if (starved_.exchange(false)) WakeAcceptLoop();
}

size_t ListenerCore::OpenCount() {
    std::lock_guard lock(slots_mu_);
    return slots_.size();
}

void ListenerCore::Reap(bool all) {
    std::list<Slot> finished;
    {
        std::lock_guard lock(slots_mu_);
        for (auto it = slots_.begin(); it != slots_.end();) {
            auto next = std::next(it);
            if (all || it->done.load()) finished.splice(finished.end(), slots_, it);
            it = next;
        }
    }
    if (finished.empty()) return;
    for (auto& slot : finished) {
        if (slot.worker.joinable()) slot.worker.join();
    }
    const uint64_t n = finished.size();
    finished.clear();  // closes the descriptors
    {
        std::lock_guard lock(stats_mu_);
        stats_.open -= n;
        stats_.finished += n;
    }
    stats_cv_.notify_all();
}

namespace {

// Places given up at once to newcomers waiting in the accept queue: enough that a queue of
// reconnecting slow senders drains quickly, few enough that one look does not end many.
constexpr size_t kMostEvictedAtOnce = 16;

// A request is judged by its rate over a second at least: a few bytes that came at once do not
// make a fast sender.
constexpr int64_t kLeastRateWindowMs = 1000;

// True when connection a should give way before connection b (both can).
bool GivesWayFirst(const Connection::Standing& a, const Connection::Standing& b,
                   std::chrono::milliseconds now) {
    if (a.reading != b.reading) return a.reading;  // slow senders go before waiting clients
    if (a.reading) {
        // Fewer bytes per second first: a.bytes / ta < b.bytes / tb, without dividing.
        const auto window = [&](std::chrono::milliseconds since) {
            return static_cast<unsigned __int128>(
                std::max<int64_t>((now - since).count(), kLeastRateWindowMs));
        };
        const unsigned __int128 left = a.bytes * window(b.since);
        const unsigned __int128 right = b.bytes * window(a.since);
        if (left != right) return left < right;
    }
    return a.since < b.since;  // the oldest request, or the longest wait
}

}  // namespace

Connection* ListenerCore::Weakest(const std::string* peer) {
    const auto now = Now();
    Connection* weakest = nullptr;
    Connection::Standing weakest_standing;
    for (auto& slot : slots_) {
        Connection::Standing standing;
        if (slot.done.load() || (peer != nullptr && slot.connection->peer() != *peer) ||
            !slot.connection->CanGiveWay(&standing))
            continue;
        if (weakest == nullptr || GivesWayFirst(standing, weakest_standing, now)) {
            weakest = slot.connection.get();
            weakest_standing = standing;
        }
    }
    return weakest;
}

bool ListenerCore::EvictWeakest() {
    std::lock_guard lock(slots_mu_);
    // Peers over their cap give way first, the one holding most before the others.
    std::vector<std::pair<size_t, const std::string*>> over;
    if (settings_.max_connections_per_peer > 0) {
        std::map<std::string_view, size_t> held;
        for (auto& slot : slots_)
            if (!slot.done.load() && !slot.connection->Leaving()) ++held[slot.connection->peer()];
        for (auto& slot : slots_) {
            const std::string& peer = slot.connection->peer();
            auto it = held.find(peer);
            if (it == held.end()) continue;
            if (it->second > settings_.max_connections_per_peer)
                over.emplace_back(it->second, &peer);
            held.erase(it);  // each peer once
        }
        std::sort(over.begin(), over.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    over.emplace_back(0, nullptr);  // then everyone
    for (const auto& [count, peer] : over) {
        // A connection may begin its work between the look and the eviction: look again.
        for (int tries = 0; tries < 3; ++tries) {
            Connection* weakest = Weakest(peer);
            if (weakest == nullptr) break;
            if (weakest->Evict()) {
                Count(&ListenerStats::evicted);
                return true;
            }
        }
    }
    return false;
}

size_t ListenerCore::QueuedCount() {
    // For a listening socket the kernel reports the length of its accept queue as unacked.
    tcp_info info{};
    socklen_t len = sizeof info;
    if (::getsockopt(listen_fd_, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return 1;
    return std::max<size_t>(info.tcpi_unacked, 1);
}

size_t ListenerCore::LeavingCount() {
    std::lock_guard lock(slots_mu_);
    size_t n = 0;
    for (auto& slot : slots_) n += !slot.done.load() && slot.connection->Leaving();
    return n;
}

int ListenerCore::AcceptDescriptor() {
    if (settings_.accept) return settings_.accept(listen_fd_);
    return ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
}

std::thread ListenerCore::StartWorker(std::function<void()> body) {
    if (settings_.start_thread) return settings_.start_thread(std::move(body));
    return std::thread(std::move(body));
}

ListenerCore::Accepted ListenerCore::AcceptOne() {
    const int fd = AcceptDescriptor();
    if (fd < 0) {
        // The peer left, or a signal: try again at once.
        return IsShortage(errno) ? Accepted::kNoDescriptor : Accepted::kNone;
    }
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::unique_ptr<Connection> connection;
    try {
        connection = std::make_unique<Connection>(*this, fd);
    } catch (const std::exception&) {
        ::close(fd);
        return Accepted::kNoWorker;
    }
    std::lock_guard lock(slots_mu_);
    Slot& slot = slots_.emplace_back();
    try {
        slot.connection = std::move(connection);
        Slot* raw = &slot;
        slot.worker = StartWorker([this, raw] {
            try {
                serve_(*raw->connection);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "standins: connection ended by an error: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "standins: connection ended by an unknown error\n");
            }
            raw->connection->ShutDown();
            raw->done = true;
            WakeAcceptLoop();
        });
    } catch (const std::exception&) {
        // No thread: refuse this one (its descriptor closes with it), keep serving the others.
        slots_.pop_back();
        return Accepted::kNoWorker;
    }
    {
        std::lock_guard stats_lock(stats_mu_);
        ++stats_.accepted;
        ++stats_.open;
    }
    stats_cv_.notify_all();
    return Accepted::kOne;
}

void ListenerCore::AcceptLoop() {
    std::optional<std::chrono::milliseconds> retry_at;  // backing off until then
    bool wait_for_wake = false;  // every worker taken and nothing to evict: wait for a change
    for (;;) {
        Reap(false);
        if (stopping_) return;
        if (retry_at && Now() >= *retry_at) retry_at.reset();
        const bool watch_listen = !retry_at && !wait_for_wake;
        int timeout = -1;
        if (retry_at) {
            const auto left = (*retry_at - Now()).count();
            timeout = left <= 0 ? 0 : left > INT_MAX ? INT_MAX : int(left);
        }
        pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {listen_fd_, POLLIN, 0}};
        const int rc = ::poll(fds, watch_listen ? 2 : 1, timeout);
        if (rc < 0 && errno != EINTR) {
            retry_at = Now() + settings_.retry_after;
            continue;
        }
        if (rc <= 0) continue;
        if (fds[0].revents) {
            uint64_t value;
            while (::read(wake_fd_, &value, sizeof value) > 0) {
            }
            wait_for_wake = false;
        }
        if (stopping_) return;
        if (!watch_listen || !(fds[1].revents & POLLIN)) continue;
        // A worker that finishes after this look wakes the loop again.
        Reap(false);
        if (OpenCount() >= settings_.max_connections) {
            // Connections that gave way are leaving: each worker wakes this loop when it is gone.
            if (LeavingCount() > 0) {
                wait_for_wake = true;
                continue;
            }
            // Newcomers wait: give them the places of the weakest connections, one for each
            // waiting (a few at a time), whose workers wake this loop when they are gone; with
            // none that can give way, wait for a worker to finish or to wait for a request
            // again. Marked before the look, so a connection that begins to wait during it
            // still wakes the loop.
            starved_ = true;
            const size_t wanted = std::min<size_t>(QueuedCount(), kMostEvictedAtOnce);
            size_t evicted = 0;
            while (evicted < wanted && EvictWeakest()) ++evicted;
            if (evicted > 0) starved_ = false;
            wait_for_wake = true;
            continue;
        }
        const Accepted accepted = AcceptOne();
        if (accepted == Accepted::kNoDescriptor || accepted == Accepted::kNoWorker) {
            // Counted once the back-off is set, so whoever sees the count sees the back-off.
            retry_at = Now() + settings_.retry_after;
            Count(accepted == Accepted::kNoDescriptor ? &ListenerStats::accept_failures
                                                      : &ListenerStats::thread_failures);
        }
    }
}

}  // namespace standins
