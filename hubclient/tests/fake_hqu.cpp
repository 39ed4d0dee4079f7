#include "fake_hqu.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

int32_t le32(const char* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    return static_cast<int32_t>(v);
}

bool read_exact(int fd, char* buffer, size_t n) {
    size_t got = 0;
    while (got < n) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) return false;
        ssize_t r = ::recv(fd, buffer + got, n - got, 0);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// Body size of a request: fixed registration blocks, else a text whose length is the argument
// for the commands that send one.
size_t body_size(int32_t command, int32_t argument) {
    switch (command) {
        case 33:
            return 240;
        case 35:
            return 336;
        case 96:
            return 68;
        case 101:
            return 168;
        case 2:
        case 4:
        case 6:
        case 7:
        case 8:
        case 256:
        case 272:
        case 274:
        case 278:
        case 279:
        case 292:
            return argument > 0 ? static_cast<size_t>(argument) : 0;
        default:
            return 0;
    }
}

}  // namespace

int32_t FakeHqU::Request::command() const { return le32(head.data() + 4); }
int32_t FakeHqU::Request::argument() const { return le32(head.data() + 60); }
std::string FakeHqU::Request::name() const {
    const char* p = head.data() + 8;
    return std::string(p, strnlen(p, 52));
}

FakeHqU::FakeHqU() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0) {
        throw std::runtime_error("cannot listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

FakeHqU::~FakeHqU() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

void FakeHqU::Reply(std::vector<char> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_.push_back(std::move(bytes));
}

FakeHqU::Request FakeHqU::WaitRequest(size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return requests_.size() > index; });
    if (requests_.size() <= index) throw std::runtime_error("no such request");
    return requests_[index];
}

size_t FakeHqU::connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

void FakeHqU::Serve() {
    for (;;) {
        pollfd p{listener_, POLLIN, 0};
        int ready = ::poll(&p, 1, 200);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        if (ready <= 0 || !(p.revents & POLLIN)) continue;
        int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        Request request;
        request.head.resize(64);
        std::vector<char> reply;
        bool ok = read_exact(fd, request.head.data(), 64);
        if (ok) {
            request.body.resize(body_size(request.command(), request.argument()));
            ok = read_exact(fd, request.body.data(), request.body.size());
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
            if (ok) requests_.push_back(request);
            // A connection closed before its request arrived takes no scripted reply.
            if (ok && !replies_.empty()) {
                reply = std::move(replies_.front());
                replies_.pop_front();
            }
        }
        changed_.notify_all();
        if (ok && !reply.empty()) ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(fd);
    }
}

Bytes& Bytes::i32(int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
}
Bytes& Bytes::i64(int64_t v) {
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(static_cast<char>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
}
Bytes& Bytes::f64(double v) {
    int64_t bits;
    std::memcpy(&bits, &v, 8);
    return i64(bits);
}
Bytes& Bytes::u8(uint8_t v) {
    bytes_.push_back(static_cast<char>(v));
    return *this;
}
Bytes& Bytes::text(const std::string& t, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes_.push_back(i < t.size() ? t[i] : '\0');
    return *this;
}
Bytes& Bytes::cstr(const std::string& t) {
    bytes_.insert(bytes_.end(), t.begin(), t.end());
    bytes_.push_back('\0');
    return *this;
}
Bytes& Bytes::raw(const std::vector<char>& b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
}
Bytes& Bytes::zeros(size_t n) {
    bytes_.insert(bytes_.end(), n, '\0');
    return *this;
}
