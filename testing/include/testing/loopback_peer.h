// A scripted peer on loopback: accepts connections on its own thread and hands each, in turn,
// to the test's script, which reads the bytes it expects (every byte read is recorded) and
// answers with bytes the test built. For client tests that need a server saying exactly this.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "testing/loopback_listener.h"

namespace tarvex_test {

class LoopbackPeer;

// One accepted connection as the script sees it.
class PeerConnection {
public:
    PeerConnection(int fd, LoopbackPeer& peer) : fd_(fd), peer_(peer) {}
    // Reads exactly n bytes (waiting at most 5 s per wait); false when they do not come.
    bool Read(size_t n, std::string* got = nullptr);
    bool Send(const std::string& bytes) { return SendAllRaw(fd_, bytes); }
    // True when the client closed the connection (or reset it) within `ms`.
    bool WaitClosed(int ms = 5000);
    int fd() const { return fd_; }

private:
    int fd_;
    LoopbackPeer& peer_;
};

class LoopbackPeer {
public:
    using Script = std::function<void(PeerConnection&)>;

    explicit LoopbackPeer(Script script);
    ~LoopbackPeer();  // stops accepting and joins (after the running script returns)
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    uint16_t port() const { return static_cast<uint16_t>(listener_.Port()); }
    // Every byte the scripts have read so far, in order.
    std::string received();
    int connections() const { return connections_; }
    void Record(const std::string& bytes);
    bool stopping() const { return stop_; }

private:
    void Run();

    Script script_;
    LoopbackListener listener_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::string received_;
};

}  // namespace tarvex_test
