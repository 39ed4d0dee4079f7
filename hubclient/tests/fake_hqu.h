// A scripted HqU peer for protocol tests, on tarvex_test::LoopbackPeer: accepts connections on
// an ephemeral loopback port, reads one request per connection (head and body, sized by the
// command) and answers with the next scripted reply.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testing/loopback_peer.h"

class FakeHqU {
public:
    struct Request {
        std::vector<char> head;  // 64 bytes
        std::vector<char> body;
        int32_t command() const;
        int32_t argument() const;
        std::string name() const;
    };

    FakeHqU();
    ~FakeHqU();
    uint16_t port() const;

    // The next connection is answered with these bytes (then closed).
    void Reply(std::vector<char> bytes);
    // Waits (bounded) for the n-th request (0-based) to have been read.
    Request WaitRequest(size_t index);
    size_t connections() const;

private:
    void Serve(tarvex_test::PeerConnection& connection);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<char>> replies_;
    std::vector<Request> requests_;
    size_t connections_ = 0;
    std::unique_ptr<tarvex_test::LoopbackPeer> peer_;  // last: stopped before the rest goes
};

// Little-endian reply building.
class Bytes {
public:
    Bytes& i32(int32_t v);
    Bytes& i64(int64_t v);
    Bytes& f64(double v);
    Bytes& u8(uint8_t v);
    Bytes& text(const std::string& t, size_t width);  // zero-filled field
    Bytes& cstr(const std::string& t);                // text and its NUL
    Bytes& raw(const std::vector<char>& b);
    Bytes& zeros(size_t n);
    std::vector<char> take() { return std::move(bytes_); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<char> bytes_;
};
