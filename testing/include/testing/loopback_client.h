// The client end of a loopback connection, driven byte by byte from a test: connect to a port,
// send, receive with a bound, see the server close. No wait is longer than the bound given.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tarvex_test {

class LoopbackClient {
public:
    // Connects to 127.0.0.1:port; connected() tells whether it worked.
    explicit LoopbackClient(uint16_t port);
    // Connects from the loopback address `from` (another 127.x.y.z: a client on another
    // machine, as a server that tells peers apart by address sees it).
    LoopbackClient(uint16_t port, const char* from);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool Send(const std::string& bytes);
    // Receives exactly n bytes; fewer when the server closes or `bound` passes without data.
    std::string Receive(size_t n, std::chrono::milliseconds bound = std::chrono::seconds(10));
    // True when the server closes (or resets) the connection within `bound`; bytes that arrive
    // before the end are read and dropped.
    bool WaitClosed(std::chrono::milliseconds bound = std::chrono::seconds(10));
    // True when nothing (neither bytes nor an end) can be read right now.
    bool QuietNow() const;
    // Shrinks the receive buffer (a peer that reads slowly), before anything is received.
    void SetReceiveBuffer(int bytes);
    void Close();

private:
    int fd_ = -1;
};

}  // namespace tarvex_test
