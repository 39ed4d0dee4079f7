/*
 * Runs a script against each accepted connection on a background thread, one connection at a time.
 * What a script reads goes through Record into a buffer under mutex_, which the test's thread can
 * copy out at any moment. The destructor sets stop_ and joins.
 */
#include "testing/loopback_peer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace tarvex_test {

bool PeerConnection::Read(size_t n, std::string* got) {
    std::string bytes;
    while (bytes.size() < n) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        char buffer[65536];
        const size_t want = std::min(sizeof buffer, n - bytes.size());
        ssize_t r = ::recv(fd_, buffer, want, 0);
        if (r <= 0) break;
        bytes.append(buffer, static_cast<size_t>(r));
    }
    // Recorded even when the read fell short, so a test can see what did arrive.
    peer_.Record(bytes);
    if (got != nullptr) *got = bytes;
    return bytes.size() == n;
}

// Looks at one byte only: if data is pending, that byte is consumed and the result is false, so
// read what is expected first.
bool PeerConnection::WaitClosed(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char c;
    return ::recv(fd_, &c, 1, 0) <= 0;
}

LoopbackPeer::LoopbackPeer(Script script) : script_(std::move(script)) {
    // Started in the body because Run uses members declared after thread_, such as stop_ and
    // mutex_, which must be constructed first.
    thread_ = std::thread([this] { Run(); });
}

LoopbackPeer::~LoopbackPeer() {
    stop_ = true;
    thread_.join();
}

std::string LoopbackPeer::received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void LoopbackPeer::Record(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    received_ += bytes;
}

void LoopbackPeer::Run() {
    while (!stop_) {
        const int c = listener_.Accept(50);  // a short wait, so the destructor is not held up
        if (c < 0) continue;
        ++connections_;
        PeerConnection connection(c, *this);
        // The descriptor is closed once the script returns, so a script must not close it itself.
        script_(connection);
        ::close(c);
    }
}

}  // namespace tarvex_test
