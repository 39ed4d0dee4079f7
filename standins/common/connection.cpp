/*
 * Lets a worker read and write one socket as if it blocked, while a deadline, a stop or an
 * eviction can still end its wait. The first byte delivered takes state_ from idle to reading,
 * RequestRead takes it to working, and the next read back to idle. The accept thread looks at that
 * state under mutex_, and Evict sets evicted_ and writes to the eventfd; the worker then finds the
 * flag and records the end in end_.
 */
#include "standins/connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "listener_core.h"

namespace standins {
namespace {

std::string PeerAddress(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
    char host[NI_MAXHOST] = {};
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, nullptr, 0,
                      NI_NUMERICHOST) != 0)
        return {};
    std::string text = host;
    if (text.rfind("::ffff:", 0) == 0) text.erase(0, 7);
    return text;
}

}  // namespace

Connection::Connection(ListenerCore& core, int fd) : core_(core), fd_(fd), peer_(PeerAddress(fd)) {
    // Non-blocking, so that the read loop in DrainWake ends once the counter is empty instead of
    // hanging the worker.
    wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    idle_since_ = core_.Now();
}

Connection::~Connection() {
    if (wake_fd_ >= 0) ::close(wake_fd_);
    ::close(fd_);
}

// The exchange succeeds only from kNone, so the first reason stays. The false returned here
// becomes 0 in ReadOnce, its mark for an ended connection.
bool Connection::Finish(End why) {
    End expected = End::kNone;
    end_.compare_exchange_strong(expected, why);
    switch (why) {
        case End::kIdleTimeout:
            core_.Count(&ListenerStats::idle_timeouts);
            break;
        case End::kRequestTimeout:
            core_.Count(&ListenerStats::request_timeouts);
            break;
        case End::kReplyTimeout:
            core_.Count(&ListenerStats::reply_timeouts);
            break;
        default:
            break;
    }
    return false;
}

void Connection::DrainWake() {
    uint64_t value;
    while (::read(wake_fd_, &value, sizeof value) > 0) {
    }
}

void Connection::Wake() {
    const uint64_t one = 1;
    if (wake_fd_ >= 0) (void)!::write(wake_fd_, &one, sizeof one);
}

// Makes a poll on the socket return in the worker. Closing here instead could let the descriptor
// number be reused while the worker still holds it.
void Connection::ShutDown() { ::shutdown(fd_, SHUT_RDWR); }

void Connection::ShutDownWrite() { ::shutdown(fd_, SHUT_WR); }

Connection::Ready Connection::WaitFor(short events, std::chrono::milliseconds deadline) {
    for (;;) {
        if (core_.stopping()) return Ready::kStopped;
        {
            // Evict sets the flag before it writes to the eventfd, so a wake that lands between
            // this check and poll still makes poll return at once.
            std::lock_guard lock(mutex_);
            if (evicted_) return Ready::kEvicted;
        }
        const auto now = core_.Now();
        if (now >= deadline) return Ready::kTimedOut;
        const auto left = (deadline - now).count();
        pollfd fds[2] = {{fd_, events, 0}, {wake_fd_, POLLIN, 0}};
        const int rc = ::poll(fds, wake_fd_ >= 0 ? 2 : 1, left > INT_MAX ? INT_MAX : int(left));
        if (rc < 0) {
            if (errno == EINTR) continue;
            return Ready::kFailed;
        }
        if (rc == 0) continue;  // the clock decides whether the deadline has passed
        if (fds[1].revents) {
            DrainWake();
            continue;
        }
        if (fds[0].revents) return Ready::kReady;
    }
}

ssize_t Connection::Deliver(char* p, size_t n) {
    // With 300 bytes buffered, a read of 4 leaves 296 for the next calls.
    const size_t take = std::min(n, buffered_);
    if (p != nullptr) std::memcpy(p, buffer_.get() + buffer_start_, take);
    buffer_start_ += take;
    buffered_ -= take;
    // The request deadline runs from here, when the first bytes are handed over, even if they came
    // along with the previous request.
    if (state_ == State::kIdle) {
        state_ = State::kReading;
        request_start_ = core_.Now();
        request_bytes_ = 0;
    }
    request_bytes_ += static_cast<uint64_t>(take);
    bytes_received_ += static_cast<uint64_t>(take);
    core_.Count(&ListenerStats::bytes_received, static_cast<uint64_t>(take));
    return static_cast<ssize_t>(take);
}

ssize_t Connection::ReadOnce(char* p, size_t n) {
    const auto& settings = core_.settings();
    if (end_.load() != End::kNone) return 0;
    std::chrono::milliseconds deadline;
    bool idle;
    bool became_idle = false;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::kWorking) {
            state_ = State::kIdle;
            idle_since_ = core_.Now();
            became_idle = true;
        }
        idle = state_ == State::kIdle;
        deadline =
            idle ? idle_since_ + settings.idle_limit : request_start_ + settings.request_deadline;
    }
    // Done after state_ is idle and mutex_ is free, so an accept loop woken by this finds a
    // connection it can evict.
    if (became_idle) {
        core_.Count(&ListenerStats::requests);
        core_.ConnectionIdle();
    }
    if (buffered_ == 0) {
        switch (WaitFor(POLLIN, deadline)) {
            case Ready::kReady:
                break;
            case Ready::kTimedOut:
                return Finish(idle ? End::kIdleTimeout : End::kRequestTimeout);
            case Ready::kStopped:
                return Finish(End::kStopped);
            case Ready::kEvicted:
                return Finish(End::kEvicted);
            case Ready::kFailed:
                return Finish(End::kFailed);
        }
    }
    // Held through Deliver: an eviction either came first and is seen below, or waits until the
    // bytes and the new state are recorded.
    std::lock_guard lock(mutex_);
    if (evicted_) return Finish(End::kEvicted);
    if (buffered_ == 0) {
        // One receive takes what has come, up to the buffer: a whole small request (or several)
        // in one call instead of one wait and one receive per field. A read of a buffer's worth
        // or more goes straight into the reader's memory.
        const bool direct = n >= kReadBufferBytes;
        if (!direct && !buffer_) buffer_ = std::make_unique<char[]>(kReadBufferBytes);
        // Must not block: mutex_ is held, and the accept loop would stall on it in CanGiveWay or
        // Evict.
        const ssize_t got =
            ::recv(fd_, direct ? p : buffer_.get(), direct ? n : kReadBufferBytes, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return -1;
        if (got == 0) return Finish(End::kPeerClosed);
        if (got < 0) return Finish(errno == ECONNRESET ? End::kPeerClosed : End::kFailed);
        buffer_start_ = 0;
        buffered_ = static_cast<size_t>(got);
        // Read straight into p: given at once, nothing kept.
        if (direct) return Deliver(nullptr, buffered_);
    }
    return Deliver(p, n);
}

bool Connection::ReadExact(void* buffer, size_t n) {
    auto* p = static_cast<char*>(buffer);
    // The request deadline counts from request_start_, so pieces that trickle in gain no time.
    while (n > 0) {
        const ssize_t got = ReadOnce(p, n);
        if (got == 0) return false;
        if (got < 0) continue;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

size_t Connection::ReadSome(void* buffer, size_t n) {
    if (n == 0) return 0;
    for (;;) {
        const ssize_t got = ReadOnce(static_cast<char*>(buffer), n);
        if (got >= 0) return static_cast<size_t>(got);
    }
}

bool Connection::RequestRead() {
    {
        // Evict takes the same lock, so either it came first and the request is dropped, or
        // kWorking is set and the connection can no longer be evicted.
        std::lock_guard lock(mutex_);
        // Given away after its last byte came: the request is dropped before any of its work.
        if (!evicted_) {
            state_ = State::kWorking;
            return true;
        }
    }
    return Finish(End::kEvicted);
}

bool Connection::WriteAll(const void* data, size_t n) {
    const auto* p = static_cast<const char*>(data);
    // One deadline for the whole reply: with a limit of 30 s, a peer that drains a little every 10
    // s gains no time by it.
    const auto deadline = core_.Now() + core_.settings().reply_deadline;
    while (n > 0) {
        if (end_.load() != End::kNone) return false;
        // Tries to send first and waits only when the socket takes no more. MSG_NOSIGNAL makes a
        // closed peer show as EPIPE instead of raising SIGPIPE, which by default ends the process.
        const ssize_t sent = ::send(fd_, p, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            p += sent;
            n -= static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return Finish(errno == EPIPE || errno == ECONNRESET ? End::kPeerClosed : End::kFailed);
        switch (WaitFor(POLLOUT, deadline)) {
            case Ready::kReady:
                break;
            case Ready::kTimedOut:
                return Finish(End::kReplyTimeout);
            case Ready::kStopped:
                return Finish(End::kStopped);
            case Ready::kEvicted:
                return Finish(End::kEvicted);
            case Ready::kFailed:
                return Finish(End::kFailed);
        }
    }
    return true;
}

bool Connection::Pause(std::chrono::milliseconds ms) {
    // Measured on the steady clock, not core_.Now(), so moving a virtual clock does not shorten
    // the pause.
    const auto until = std::chrono::steady_clock::now() + ms;
    for (;;) {
        if (core_.stopping()) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return true;
        pollfd wake{wake_fd_, POLLIN, 0};
        if (::poll(&wake, 1, int(std::min<long long>(left.count(), INT_MAX))) > 0) DrainWake();
    }
}

// Looks without waiting. POLLRDHUP is also reported when the peer has shut down only its sending
// side.
bool Connection::PeerGone() const {
    pollfd p{fd_, POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool Connection::stopping() const { return core_.stopping(); }

bool Connection::GivesWayLocked() const {
    return state_ != State::kWorking && !evicted_ && end_.load() == End::kNone;
}

// Gives a snapshot: the worker may begin its work as soon as the lock is released, which is why
// Evict checks again.
bool Connection::CanGiveWay(Standing* standing) const {
    std::lock_guard lock(mutex_);
    if (!GivesWayLocked()) return false;
    standing->reading = state_ == State::kReading;
    standing->since = standing->reading ? request_start_ : idle_since_;
    standing->bytes = standing->reading ? request_bytes_ : 0;
    return true;
}

bool Connection::Evict() {
    {
        std::lock_guard lock(mutex_);
        if (!GivesWayLocked()) return false;
        evicted_ = true;
    }
    // Without this, a worker asleep in poll would not see the flag until its socket stirred or its
    // wait ran out.
    Wake();
    return true;
}

bool Connection::Leaving() const {
    std::lock_guard lock(mutex_);
    return evicted_;
}

}  // namespace standins
