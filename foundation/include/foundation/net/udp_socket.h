// Datagram socket with one partner address: where Send goes, where RecvFrom records the sender
// (when not connected), and the local address after Bind.
#pragma once

#include <sys/uio.h>

#include "foundation/net/socket.h"

namespace vorn {

// One piece of a scatter/gather datagram transfer.
struct SocketBuffer {
    unsigned long len;
    char* buf;
};

class UdpSocket : public Socket {
public:
    UdpSocket();
    explicit UdpSocket(bool overlapped);
    ~UdpSocket();

    bool Bind(unsigned short port);
    bool Bind(std::string host, unsigned short port);
    bool Connect();

    // Resolve into a temporary; the address field changes only on success.
    bool SetAddress(std::string host, unsigned short port);
    bool SetAddress(std::string hostAndPort);
    void SetAddress(const sockaddr_in& address);
    const sockaddr_in& GetAddress() const { return m_address; }

    int Send(const char* data, int length);
    int SendTo(const sockaddr* address, socklen_t addressLength, const char* data, int length);
    int RecvFrom(char* buffer, int size);

    // Scatter/gather forms. Linux sockets have no completion ports, so they complete at once:
    // `done` receives the byte count and the result is 0, or SOCKET_ERROR with the last error
    // stored.
    int RecvFromVector(SocketBuffer* buffers, unsigned long count, unsigned long* done);
    int SendVector(SocketBuffer* buffers, unsigned long count, unsigned long* done);
    int SendToVector(const sockaddr* address, socklen_t addressLength, SocketBuffer* buffers,
                     unsigned long count, unsigned long* done);

private:
    sockaddr_in m_address;
};

}  // namespace vorn
