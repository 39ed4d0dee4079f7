#include "testing/loopback_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace tarvex_test {

LoopbackClient::LoopbackClient(uint16_t port) : LoopbackClient(port, nullptr) {}

// `from` picks the local address to connect from; its port stays 0, so the system chooses one.
// Null skips the bind.
LoopbackClient::LoopbackClient(uint16_t port, const char* from) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (from != nullptr) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        if (::inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
            ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            Close();
            return;
        }
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) Close();
}

LoopbackClient::~LoopbackClient() { Close(); }

// Setting fd_ to -1 makes a second call harmless, which the destructor relies on after an explicit
// Close.
void LoopbackClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool LoopbackClient::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test program.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The bound covers each wait, not the whole call: with 1000 ms, three pieces 900 ms apart are all
// received, after 2.7 s. A timeout, a close or an error returns what came so far.
std::string LoopbackClient::Receive(size_t n, std::chrono::milliseconds bound) {
    std::string out;
    char buffer[65536];
    while (out.size() < n) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(bound.count())) <= 0) break;
        // Capped at what is still missing, so bytes beyond n stay in the socket for the next call:
        // n = 70000 asks for at most 65536, then 4464 if all of those came.
        const size_t want = n - out.size() < sizeof buffer ? n - out.size() : sizeof buffer;
        const ssize_t got = ::recv(fd_, buffer, want, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    return out;
}

// Bytes that arrive before the close are read and dropped, and each arrival starts a new wait. An
// orderly close (0) and an error such as a reset (negative) both count as closed.
bool LoopbackClient::WaitClosed(std::chrono::milliseconds bound) {
    char buffer[4096];
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(bound.count())) <= 0) return false;
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
    }
}

// A connection the server has closed polls as readable, so it is not quiet even with no bytes
// pending.
bool LoopbackClient::QuietNow() const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
}

void LoopbackClient::SetReceiveBuffer(int bytes) {
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

}  // namespace tarvex_test
