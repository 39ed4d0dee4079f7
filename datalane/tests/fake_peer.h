// Test helper: a loopback server that plays a scripted data server. Each accepted connection is
// handed to the script on the peer's own thread; the script reads the request bytes it expects
// (every byte received is recorded) and answers with bytes built by the test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace datalane_test {

// Little-endian byte builder for requests and replies.
class Bytes {
public:
    Bytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    Bytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& I64(std::int64_t v) {
        const auto u = static_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) s_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& U8(std::uint8_t v) {
        s_.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& Zero(std::size_t n) {
        s_.append(n, '\0');
        return *this;
    }
    // A text in a fixed field of n bytes, zero-filled.
    Bytes& Field(const std::string& text, std::size_t n) {
        std::string f = text.substr(0, n);
        f.resize(n, '\0');
        s_ += f;
        return *this;
    }
    // A text and its terminator.
    Bytes& Cstr(const std::string& text) {
        s_ += text;
        s_.push_back('\0');
        return *this;
    }
    Bytes& Raw(const std::string& raw) {
        s_ += raw;
        return *this;
    }
    Bytes& Head(std::int32_t a, std::int32_t b, std::int32_t c) { return I32(a).I32(b).I32(c); }
    const std::string& str() const { return s_; }
    std::size_t size() const { return s_.size(); }
    operator const std::string&() const { return s_; }

private:
    std::string s_;
};

class FakePeer;

class PeerConnection {
public:
    PeerConnection(int fd, FakePeer& peer) : fd_(fd), peer_(peer) {}
    // Reads exactly n bytes (waiting at most 5 s per wait); false when they do not come.
    bool Read(std::size_t n, std::string* got = nullptr);
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // True when the client closed the connection (or reset it) within `ms`.
    bool WaitClosed(int ms = 5000) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char c;
        return ::recv(fd_, &c, 1, 0) <= 0;
    }

private:
    int fd_;
    FakePeer& peer_;
};

class FakePeer {
public:
    using Script = std::function<void(PeerConnection&)>;

    explicit FakePeer(Script script) : script_(std::move(script)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~FakePeer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    int connections() const { return connections_; }
    void Record(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        received_ += bytes;
    }
    bool stopping() const { return stop_; }

private:
    void Run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ++connections_;
            PeerConnection connection(c, *this);
            script_(connection);
            ::close(c);
        }
    }

    Script script_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::string received_;
};

inline bool PeerConnection::Read(std::size_t n, std::string* got) {
    std::string bytes;
    while (bytes.size() < n) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        char buffer[65536];
        const std::size_t want = std::min(sizeof buffer, n - bytes.size());
        ssize_t r = ::recv(fd_, buffer, want, 0);
        if (r <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(r));
    }
    peer_.Record(bytes);
    if (got != nullptr) *got = bytes;
    return bytes.size() == n;
}

// Hex dump of bytes for readable failures.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
        out.push_back(' ');
    }
    return out;
}

}  // namespace datalane_test
