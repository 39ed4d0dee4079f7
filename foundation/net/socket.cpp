#include "foundation/net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace vorn {

namespace {
// Started when the deliverable is loaded, before any socket exists.
Init_Wsa g_socketLibrary;

constexpr int kDefaultSendChunk = 1350;
}  // namespace

// Linux sockets need no library start. SIGPIPE is avoided per call with MSG_NOSIGNAL, so the
// process-wide signal disposition is left alone.
Init_Wsa::Init_Wsa() {
    if (!StartWinsock()) throw *this;
}

Init_Wsa::~Init_Wsa() { StopWinsock(); }

bool StartWinsock() { return true; }

int StopWinsock() { return 0; }

bool WaitSocket(SOCKET handle, int mode, int seconds, bool* timedOut) {
    bool scratch = false;
    if (timedOut == nullptr) timedOut = &scratch;
    *timedOut = false;
    short events = 0;
    switch (mode) {
        case kWaitRead:
            events = POLLIN;
            break;
        case kWaitWrite:
            events = POLLOUT;
            break;
        case kWaitExcept:
            events = POLLPRI;
            break;
        default:
            *timedOut = true;
            return false;
    }
    if (handle < 0) {
        // poll would skip a negative descriptor and wait out the whole limit (for ever when
        // there is none); a missing handle is a failure.
        errno = EBADF;
        return false;
    }
    pollfd pfd{handle, events, 0};
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds < 0 ? 0 : seconds);
    for (;;) {
        int waitMs = -1;
        if (seconds >= 0) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            waitMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        int r = ::poll(&pfd, 1, waitMs);
        if (r > 0) {
            if (pfd.revents & POLLNVAL) {
                errno = EBADF;
                return false;
            }
            // As with select, a handle whose peer has gone or that holds an error counts as
            // ready for reading and writing: the following call reports what happened.
            short ready = events;
            if (mode != kWaitExcept) ready |= POLLERR | POLLHUP;
            return (pfd.revents & ready) != 0;
        }
        if (r == 0) {
            *timedOut = true;
            return false;
        }
        if (errno != EINTR) return false;
    }
}

bool AddressToText(const sockaddr_in& address, std::string& ip, unsigned short& port) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    port = ntohs(address.sin_port);
    return true;
}

bool GetPeerAddress(SOCKET handle, std::string& ip, unsigned short& port) {
    if (handle == INVALID_SOCKET) return false;
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    if (::getpeername(handle, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return false;
    if (peer.sin_family != AF_INET) return false;
    return AddressToText(peer, ip, port);
}

bool ResolveAddress(std::string host, unsigned short port, sockaddr_in* out) {
    if (port == 0 || out == nullptr) return false;
    out->sin_family = AF_INET;
    out->sin_port = htons(port);
    if (host == "localhost") host = "127.0.0.1";
    if (host.empty()) {
        out->sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    in_addr numeric{};
    if (::inet_aton(host.c_str(), &numeric) != 0) {
        out->sin_addr = numeric;
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in first{};
            std::memcpy(&first, a->ai_addr, sizeof first);
            out->sin_addr = first.sin_addr;
            break;
        }
    }
    ::freeaddrinfo(found);
    return true;
}

bool ResolveAddress(std::string hostAndPort, sockaddr_in* out) {
    if (hostAndPort.empty()) return false;
    std::string::size_type colon = hostAndPort.find(':');
    if (colon == 0) return false;
    // Without a colon the whole text is both host and port, so only a bare number passes the
    // port test, and then fails as a host of its own.
    std::string host = colon == std::string::npos ? hostAndPort : hostAndPort.substr(0, colon);
    std::string portText = colon == std::string::npos ? hostAndPort : hostAndPort.substr(colon + 1);
    auto port = static_cast<unsigned short>(std::atoi(portText.c_str()));
    if (host.empty() || port == 0) return false;
    return ResolveAddress(host, port, out);
}

Socket::Socket()
    : m_hSocket(INVALID_SOCKET),
      m_nLastError(0),
      m_nState(kSocketNotConnected),
      m_nSendChunk(kDefaultSendChunk),
      m_nLingerSeconds(0),
      m_bLinger(false) {}

Socket::Socket(int family, int type, int protocol) : Socket() {
    m_hSocket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (m_hSocket == INVALID_SOCKET) StoreLastError();
}

Socket::Socket(int family, int type, int protocol, bool /*overlapped*/)
    : Socket(family, type, protocol) {}

Socket::Socket(const Socket& other) : Socket() { *this = other; }

Socket::Socket(Socket&& other) noexcept : Socket() { *this = std::move(other); }

Socket::~Socket() { Close(true); }

Socket& Socket::operator=(const Socket& other) {
    if (this == &other) return *this;
    Close(true);
    m_nState = other.m_nState;
    m_nLastError = other.m_nLastError;
    m_nSendChunk = other.m_nSendChunk;
    m_nLingerSeconds = other.m_nLingerSeconds;
    m_bLinger = other.m_bLinger;
    if (other.m_hSocket != INVALID_SOCKET) {
        m_hSocket = ::fcntl(other.m_hSocket, F_DUPFD_CLOEXEC, 0);
        if (m_hSocket == INVALID_SOCKET) {
            StoreLastError();
            m_nState = kSocketNotConnected;
        }
    }
    return *this;
}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this == &other) return *this;
    Close(true);
    m_hSocket = other.m_hSocket;
    m_nState = other.m_nState;
    m_nLastError = other.m_nLastError;
    m_nSendChunk = other.m_nSendChunk;
    m_nLingerSeconds = other.m_nLingerSeconds;
    m_bLinger = other.m_bLinger;
    other.m_hSocket = INVALID_SOCKET;
    other.m_nState = kSocketNotConnected;
    return *this;
}

void Socket::StoreLastError() { m_nLastError = WSAGetLastError(); }

bool Socket::Create(int family, int type, int protocol) {
    Close(true);
    m_hSocket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (m_hSocket == INVALID_SOCKET) {
        StoreLastError();
        return false;
    }
    return true;
}

void Socket::Close(bool graceful) {
    if (m_hSocket == INVALID_SOCKET) return;
    SOCKET handle = m_hSocket;
    m_hSocket = INVALID_SOCKET;
    linger lg{};
    lg.l_onoff = m_bLinger ? 1 : 0;
    lg.l_linger = m_bLinger ? static_cast<unsigned short>(m_nLingerSeconds & 0xFFFF) : 0;
    ::setsockopt(handle, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    if (graceful && !m_bLinger) ::shutdown(handle, SHUT_RDWR);
    // Linux releases the descriptor whatever close() reports (a lingering non-blocking
    // socket included), so a failed close is never repeated: the number may already belong
    // to another descriptor.
    ::close(handle);
    m_nState = kSocketNotConnected;
}

void Socket::Abort() {
    SetLinger(true, 0);
    Close(false);
}

bool Socket::GetLinger(int* seconds) const {
    if (seconds != nullptr) *seconds = m_nLingerSeconds;
    return m_bLinger;
}

bool Socket::SetBlocking(bool blocking) {
    int value = blocking ? 0 : 1;
    if (::ioctl(m_hSocket, FIONBIO, &value) != 0) {
        StoreLastError();
        return false;
    }
    return true;
}

int Socket::SetNonBlocking(bool on) {
    int value = on ? 1 : 0;
    return ::ioctl(m_hSocket, FIONBIO, &value) == 0 ? 0 : SOCKET_ERROR;
}

bool Socket::SetNoDelay() {
    int on = 1;
    if (::setsockopt(m_hSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        StoreLastError();
        return false;
    }
    return true;
}

bool Socket::SetKeepAlive(bool on) {
    int value = on ? 1 : 0;
    if (::setsockopt(m_hSocket, SOL_SOCKET, SO_KEEPALIVE, &value, sizeof value) != 0) {
        StoreLastError();
        return false;
    }
    return true;
}

bool Socket::SetSendBufferSize(int bytes) {
    if (::setsockopt(m_hSocket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) != 0) {
        StoreLastError();
        return false;
    }
    return true;
}

bool Socket::SetRecvBufferSize(int bytes) {
    if (::setsockopt(m_hSocket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0) {
        StoreLastError();
        return false;
    }
    return true;
}

void Socket::SetLinger(bool on, int seconds) {
    m_bLinger = on;
    m_nLingerSeconds = seconds;
}

bool Socket::Wait(int mode, int seconds, bool* timedOut) {
    return WaitSocket(m_hSocket, mode, seconds, timedOut);
}

bool Socket::GetPeerAddress(std::string& ip, unsigned short& port) {
    if (m_hSocket == INVALID_SOCKET) return false;
    return vorn::GetPeerAddress(m_hSocket, ip, port);
}

bool Socket::BindAddress(const sockaddr_in& address) {
    if (::bind(m_hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        StoreLastError();
        return false;
    }
    m_nState = kSocketBound;
    return true;
}

bool Socket::Bind(unsigned short port) { return Bind(std::string(), port); }

bool Socket::Bind(std::string host, unsigned short port) {
    if (m_hSocket == INVALID_SOCKET) return false;
    sockaddr_in address{};
    if (!ResolveAddress(host, port, &address)) return false;
    return BindAddress(address);
}

bool Socket::Listen(int backlog) {
    if (::listen(m_hSocket, backlog) != 0) {
        StoreLastError();
        return false;
    }
    m_nState = kSocketListening;
    return true;
}

SOCKET Socket::Accept(sockaddr* address, socklen_t* addressLength) {
    bool timedOut = false;
    if (!Wait(kWaitRead, -1, &timedOut)) {
        StoreLastError();
        return INVALID_SOCKET;
    }
    SOCKET accepted;
    do {
        accepted = ::accept4(m_hSocket, address, addressLength, SOCK_CLOEXEC);
    } while (accepted == INVALID_SOCKET && errno == EINTR);
    if (accepted == INVALID_SOCKET) StoreLastError();
    return accepted;
}

}  // namespace vorn
