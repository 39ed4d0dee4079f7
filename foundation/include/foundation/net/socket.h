// The thin socket layer: start/stop of the socket library, the socket object with its options,
// closing rules and readiness wait, IPv4 address resolution and the listening forms.
// Everything is IPv4 and blocking unless a caller switches a socket to non-blocking mode.
// Failures store the WinSock error number (see socket_errors.h) as the socket's last error and
// are reported through the operation's own result; nothing here throws except Init_Wsa.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

#include "foundation/net/socket_errors.h"

namespace vorn {

using SOCKET = int;
#ifndef INVALID_SOCKET
constexpr SOCKET INVALID_SOCKET = -1;
#endif
#ifndef SOCKET_ERROR
constexpr int SOCKET_ERROR = -1;
#endif

// Socket library start and stop. Every deliverable holds one static Init_Wsa object, so the
// library is up before any socket exists. A failed start throws the object itself.
class Init_Wsa {
public:
    Init_Wsa();
    ~Init_Wsa();
};

bool StartWinsock();
int StopWinsock();

// Wait modes of WaitSocket.
constexpr int kWaitRead = 1;
constexpr int kWaitWrite = 2;
constexpr int kWaitExcept = 3;

// Waits until `handle` is ready: mode 1 readable, 2 writable, 3 exceptional condition.
// `seconds` < 0 waits without limit, 0 polls once. Returns true when ready. On a time-out
// *timedOut is true and the result false; on a failure both are false and the error is the
// thread's WSAGetLastError(). An unknown mode reports a time-out without waiting.
bool WaitSocket(SOCKET handle, int mode, int seconds, bool* timedOut);

// Dotted-decimal text and host-order port of an IPv4 address; always true.
bool AddressToText(const sockaddr_in& address, std::string& ip, unsigned short& port);
// The peer of a connected handle; false for -1 or when the peer is unknown.
bool GetPeerAddress(SOCKET handle, std::string& ip, unsigned short& port);

// Resolves host and port into an IPv4 address. Port 0 is refused before the host is looked
// at; "localhost" is 127.0.0.1 without a lookup; "" is 0.0.0.0 (any local address).
bool ResolveAddress(std::string host, unsigned short port, sockaddr_in* out);
// The same for a "host:port" text, split at its first colon.
bool ResolveAddress(std::string hostAndPort, sockaddr_in* out);

// Socket states.
constexpr int kSocketNotConnected = 0;
constexpr int kSocketBound = 2;
constexpr int kSocketConnected = 3;
constexpr int kSocketListening = 5;

class Socket {
public:
    Socket();
    Socket(int family, int type, int protocol);
    // On Linux every socket can be waited on; the overlapped flag changes nothing.
    Socket(int family, int type, int protocol, bool overlapped);
    // A copy holds its own duplicate of the descriptor, so each object closes only its own.
    Socket(const Socket& other);
    Socket(Socket&& other) noexcept;
    ~Socket();

    // Closes this socket's own handle, then takes a duplicate of the other's descriptor with
    // its state, last error and options. Closing either object leaves the other usable.
    Socket& operator=(const Socket& other);
    // Closes this socket's own handle, then takes over the other's; the other is left empty.
    Socket& operator=(Socket&& other) noexcept;

    bool Create(int family, int type, int protocol);
    // Closes the handle. With linger on, the linger time applies (0 seconds: reset); with
    // linger off and graceful true both directions are shut down first.
    void Close(bool graceful = true);
    // Abortive close: resets the connection.
    void Abort();

    SOCKET GetHandle() const { return m_hSocket; }
    bool IsConnected() const { return m_nState == kSocketConnected; }
    int GetState() const { return m_nState; }
    int GetLastError() const { return m_nLastError; }
    int GetSendChunkSize() const { return m_nSendChunk; }
    bool GetLinger(int* seconds) const;

    bool SetBlocking(bool blocking);
    // Returns 0 on success, SOCKET_ERROR on failure; the last error is not stored.
    int SetNonBlocking(bool on);
    bool SetNoDelay();
    bool SetKeepAlive(bool on);
    bool SetSendBufferSize(int bytes);
    bool SetRecvBufferSize(int bytes);
    // Stored only; Close applies it.
    void SetLinger(bool on, int seconds);

    bool Wait(int mode, int seconds, bool* timedOut);
    bool GetPeerAddress(std::string& ip, unsigned short& port);

    bool Bind(unsigned short port);
    bool Bind(std::string host, unsigned short port);
    bool Listen(int backlog);
    // Waits without limit for a connection, then accepts it: the new handle or -1.
    SOCKET Accept(sockaddr* address, socklen_t* addressLength);

protected:
    void StoreLastError();
    void StoreError(int code) { m_nLastError = code; }
    bool BindAddress(const sockaddr_in& address);

    SOCKET m_hSocket;
    int m_nLastError;
    int m_nState;
    int m_nSendChunk;
    int m_nLingerSeconds;
    bool m_bLinger;
};

}  // namespace vorn
