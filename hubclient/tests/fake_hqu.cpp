#include "fake_hqu.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

int32_t le32(const char* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    return static_cast<int32_t>(v);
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

FakeHqU::FakeHqU()
    : peer_(std::make_unique<tarvex_test::LoopbackPeer>(
          [this](tarvex_test::PeerConnection& c) { Serve(c); })) {}

FakeHqU::~FakeHqU() { peer_.reset(); }

uint16_t FakeHqU::port() const { return peer_->port(); }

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

void FakeHqU::Serve(tarvex_test::PeerConnection& connection) {
    Request request;
    std::string head, body;
    bool ok = connection.Read(64, &head);
    if (ok) {
        request.head.assign(head.begin(), head.end());
        ok = connection.Read(body_size(request.command(), request.argument()), &body);
        request.body.assign(body.begin(), body.end());
    }
    std::vector<char> reply;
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
    if (ok && !reply.empty()) connection.Send(std::string(reply.begin(), reply.end()));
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
