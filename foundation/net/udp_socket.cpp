#include "foundation/net/udp_socket.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace vorn {

UdpSocket::UdpSocket() : Socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP), m_address{} {}

UdpSocket::UdpSocket(bool overlapped)
    : Socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP, overlapped), m_address{} {}

UdpSocket::~UdpSocket() { Close(true); }

bool UdpSocket::Bind(unsigned short port) { return Bind(std::string(), port); }

bool UdpSocket::Bind(std::string host, unsigned short port) {
    if (m_hSocket == INVALID_SOCKET) return false;
    if (!ResolveAddress(host, port, &m_address)) return false;
    return BindAddress(m_address);
}

bool UdpSocket::Connect() {
    if (m_hSocket == INVALID_SOCKET) return false;
    if (::connect(m_hSocket, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address) !=
        0) {
        StoreLastError();
        return false;
    }
    m_nState = kSocketConnected;
    return true;
}

bool UdpSocket::SetAddress(std::string host, unsigned short port) {
    sockaddr_in resolved{};
    if (!ResolveAddress(host, port, &resolved)) return false;
    m_address = resolved;
    return true;
}

bool UdpSocket::SetAddress(std::string hostAndPort) {
    sockaddr_in resolved{};
    if (!ResolveAddress(hostAndPort, &resolved)) return false;
    m_address = resolved;
    return true;
}

void UdpSocket::SetAddress(const sockaddr_in& address) { m_address = address; }

int UdpSocket::Send(const char* data, int length) {
    return SendTo(reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address, data, length);
}

int UdpSocket::SendTo(const sockaddr* address, socklen_t addressLength, const char* data,
                      int length) {
    if (length < 0) length = 0;
    ssize_t sent;
    if (IsConnected())
        sent = ::send(m_hSocket, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    else
        sent = ::sendto(m_hSocket, data, static_cast<size_t>(length), MSG_NOSIGNAL, address,
                        addressLength);
    if (sent < 0) {
        StoreLastError();
        return SOCKET_ERROR;
    }
    return static_cast<int>(sent);
}

int UdpSocket::RecvFrom(char* buffer, int size) {
    sockaddr_in scratch{};
    sockaddr_in* from = IsConnected() ? &scratch : &m_address;
    socklen_t len = sizeof(sockaddr_in);
    ssize_t got = ::recvfrom(m_hSocket, buffer, size < 0 ? 0 : static_cast<size_t>(size), 0,
                             reinterpret_cast<sockaddr*>(from), &len);
    if (got < 0) {
        StoreLastError();
        return SOCKET_ERROR;
    }
    return static_cast<int>(got);
}

namespace {
std::vector<iovec> ToIovec(SocketBuffer* buffers, unsigned long count) {
    std::vector<iovec> vec(count);
    for (unsigned long i = 0; i < count; ++i) vec[i] = iovec{buffers[i].buf, buffers[i].len};
    return vec;
}
}  // namespace

int UdpSocket::RecvFromVector(SocketBuffer* buffers, unsigned long count, unsigned long* done) {
    std::vector<iovec> vec = ToIovec(buffers, count);
    sockaddr_in scratch{};
    msghdr msg{};
    msg.msg_name = IsConnected() ? &scratch : &m_address;
    msg.msg_namelen = sizeof(sockaddr_in);
    msg.msg_iov = vec.data();
    msg.msg_iovlen = vec.size();
    ssize_t got = ::recvmsg(m_hSocket, &msg, 0);
    if (got < 0) {
        StoreLastError();
        return SOCKET_ERROR;
    }
    if (done != nullptr) *done = static_cast<unsigned long>(got);
    return 0;
}

int UdpSocket::SendVector(SocketBuffer* buffers, unsigned long count, unsigned long* done) {
    return SendToVector(reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address, buffers,
                        count, done);
}

int UdpSocket::SendToVector(const sockaddr* address, socklen_t addressLength, SocketBuffer* buffers,
                            unsigned long count, unsigned long* done) {
    std::vector<iovec> vec = ToIovec(buffers, count);
    msghdr msg{};
    if (!IsConnected()) {
        msg.msg_name = const_cast<sockaddr*>(address);
        msg.msg_namelen = addressLength;
    }
    msg.msg_iov = vec.data();
    msg.msg_iovlen = vec.size();
    ssize_t sent = ::sendmsg(m_hSocket, &msg, MSG_NOSIGNAL);
    if (sent < 0) {
        StoreLastError();
        return SOCKET_ERROR;
    }
    if (done != nullptr) *done = static_cast<unsigned long>(sent);
    return 0;
}

}  // namespace vorn
