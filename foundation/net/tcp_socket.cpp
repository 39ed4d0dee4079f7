#include "foundation/net/tcp_socket.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace vorn {

namespace {
constexpr int kFillOnceWaitSeconds = 1;
constexpr int kLineBlockStep = 2048;
constexpr int kPartialLine = -200;  // internal: a part of a line was taken, more is needed

bool ConnectHandle(SOCKET handle, const sockaddr* address, socklen_t length) {
    int r;
    do {
        r = ::connect(handle, address, length);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}
}  // namespace

TcpSocket::TcpSocket() : Socket() {
    ScrambleReset();
    InitBuffers();
}

TcpSocket::TcpSocket(int readBufferSize, int writeBufferSize) : TcpSocket() {
    SetBufferSizes(readBufferSize, writeBufferSize);
}

TcpSocket::TcpSocket(bool create) : TcpSocket() {
    if (create) Create(AF_INET, SOCK_STREAM, IPPROTO_TCP);
}

TcpSocket::TcpSocket(bool create, int readBufferSize, int writeBufferSize) : TcpSocket(create) {
    SetBufferSizes(readBufferSize, writeBufferSize);
}

TcpSocket::TcpSocket(const char* host, int port) : Socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) {
    ScrambleReset();
    sockaddr_in address{};
    if (m_hSocket != INVALID_SOCKET && host != nullptr &&
        ResolveAddress(std::string(host), static_cast<unsigned short>(port), &address)) {
        if (ConnectHandle(m_hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address))
            m_nState = kSocketConnected;
        else
            StoreLastError();
    }
    InitBuffers();
}

TcpSocket::TcpSocket(const char* host, int port, int readBufferSize, int writeBufferSize)
    : TcpSocket(host, port) {
    SetBufferSizes(readBufferSize, writeBufferSize);
}

TcpSocket::TcpSocket(const char* hostAndPort) : Socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) {
    ScrambleReset();
    sockaddr_in address{};
    if (m_hSocket != INVALID_SOCKET && hostAndPort != nullptr &&
        ResolveAddress(std::string(hostAndPort), &address)) {
        if (ConnectHandle(m_hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address))
            m_nState = kSocketConnected;
        else
            StoreLastError();
    }
    InitBuffers();
}

TcpSocket::TcpSocket(const char* hostAndPort, int readBufferSize, int writeBufferSize)
    : TcpSocket(hostAndPort) {
    SetBufferSizes(readBufferSize, writeBufferSize);
}

TcpSocket::TcpSocket(const sockaddr* address) : Socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) {
    ScrambleReset();
    InitBuffers();
    if (m_hSocket != INVALID_SOCKET && address != nullptr) {
        if (ConnectHandle(m_hSocket, address, sizeof(sockaddr_in)))
            m_nState = kSocketConnected;
        else
            StoreLastError();
    }
}

TcpSocket::TcpSocket(const TcpSocket& other) : Socket() {
    ScrambleReset();
    m_nReadPos = m_nReadFill = m_nWriteFill = m_nWriteStart = 0;
    *this = other;
}

TcpSocket::~TcpSocket() {
    if (IsConnected()) Close(true);
}

TcpSocket& TcpSocket::operator=(const TcpSocket& other) {
    if (this == &other) return *this;
    Socket::operator=(other);
    m_bScramble = other.m_bScramble;
    std::memcpy(m_stage, other.m_stage, sizeof m_stage);
    m_bAwaitPreamble = other.m_bAwaitPreamble;
    m_bSendPreamble = other.m_bSendPreamble;
    std::memcpy(m_preamble, other.m_preamble, sizeof m_preamble);
    m_nPreambleReceived = other.m_nPreambleReceived;
    m_nRecvRow = other.m_nRecvRow;
    m_nRecvPos = other.m_nRecvPos;
    m_nRecvDir = other.m_nRecvDir;
    m_nSendRow = other.m_nSendRow;
    m_nSendPos = other.m_nSendPos;
    m_nSendDir = other.m_nSendDir;
    m_nPlainPending = other.m_nPlainPending;
    m_nPlainOffset = other.m_nPlainOffset;
    m_readBuffer = other.m_readBuffer;
    m_nReadPos = other.m_nReadPos;
    m_nReadFill = other.m_nReadFill;
    m_writeBuffer = other.m_writeBuffer;
    m_nWriteFill = other.m_nWriteFill;
    m_nWriteStart = other.m_nWriteStart;
    return *this;
}

void TcpSocket::InitBuffers() {
    m_nReadPos = m_nReadFill = 0;
    m_nWriteFill = m_nWriteStart = 0;
    m_readBuffer.Alloc(kDefaultBufferSize);
    m_writeBuffer.Alloc(kDefaultBufferSize);
}

void TcpSocket::SetBufferSizes(int readBufferSize, int writeBufferSize) {
    if (readBufferSize > 0) {
        m_readBuffer.Free();
        m_readBuffer.Alloc(readBufferSize);
    }
    if (writeBufferSize > 0) {
        m_writeBuffer.Free();
        m_writeBuffer.Alloc(writeBufferSize);
    }
}

void TcpSocket::ResetBuffers(int which) {
    if (which == 1 || which == 3) m_nReadPos = m_nReadFill = 0;
    if (which == 2 || which == 3) m_nWriteFill = m_nWriteStart = 0;
}

void TcpSocket::Attach(SOCKET handle) {
    Close(true);
    m_hSocket = handle;
    m_nState = handle == INVALID_SOCKET ? kSocketNotConnected : kSocketConnected;
    ScrambleReset();
    ResetBuffers(3);
}

int TcpSocket::Connect(const char* host, int port) {
    auto port16 = static_cast<unsigned short>(port);
    if (m_nState == kSocketConnected) return -5;
    if (m_hSocket == INVALID_SOCKET && !Create(AF_INET, SOCK_STREAM, IPPROTO_TCP)) return -6;
    ScrambleReset();
    sockaddr_in address{};
    if (host == nullptr || !ResolveAddress(std::string(host), port16, &address)) return -7;
    if (!ConnectHandle(m_hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address)) {
        StoreLastError();
        return -6;
    }
    m_nState = kSocketConnected;
    return 0;
}

int TcpSocket::Connect(const char* hostAndPort) {
    if (m_nState == kSocketConnected) return -5;
    if (m_hSocket == INVALID_SOCKET && !Create(AF_INET, SOCK_STREAM, IPPROTO_TCP)) return -6;
    ScrambleReset();
    sockaddr_in address{};
    if (hostAndPort == nullptr || !ResolveAddress(std::string(hostAndPort), &address)) return -7;
    if (!ConnectHandle(m_hSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address)) {
        StoreLastError();
        return -6;
    }
    m_nState = kSocketConnected;
    return 0;
}

// ---- waits ----

int TcpSocket::WaitReadable(int timeoutSeconds) {
    bool timedOut = false;
    if (Wait(kWaitRead, timeoutSeconds, &timedOut)) return 0;
    if (timedOut) return -4;
    StoreLastError();
    return -1;
}

void TcpSocket::NoteSendError(int code) {
    StoreError(code);
    if (code == kWsaConnReset) m_nState = kSocketNotConnected;
}

int TcpSocket::WaitWritable(int timeoutSeconds) {
    bool timedOut = false;
    if (Wait(kWaitWrite, timeoutSeconds, &timedOut)) return 0;
    if (timedOut) return -4;
    NoteSendError(WSAGetLastError());
    return -1;
}

// ---- read buffer internals ----

int TcpSocket::FillOnce() {
    if (m_nReadFill - m_nReadPos <= 0) m_nReadPos = m_nReadFill = 0;
    int w = WaitReadable(kFillOnceWaitSeconds);
    if (w != 0) return w;
    int room = m_readBuffer.GetSize() - m_nReadFill;
    if (room <= 0) return 0;
    ssize_t n =
        ::recv(m_hSocket, m_readBuffer.GetData() + m_nReadFill, static_cast<size_t>(room), 0);
    if (n > 0) {
        m_nReadFill += static_cast<int>(n);
        return static_cast<int>(n);
    }
    return n == 0 ? -3 : -1;
}

int TcpSocket::TakeHeld(char* destination, int count) {
    int unread = m_nReadFill - m_nReadPos;
    int n = count < unread ? count : unread;
    if (n <= 0) return 0;
    std::memcpy(destination, m_readBuffer.GetData() + m_nReadPos, static_cast<size_t>(n));
    m_nReadPos += n;
    if (m_nReadPos >= m_nReadFill) m_nReadPos = m_nReadFill = 0;
    return n;
}

int TcpSocket::TakeBuffered(char* destination, int count) {
    if (m_nReadFill - m_nReadPos <= 0) {
        int r = FillOnce();
        if (r <= 0) return r;
    }
    return TakeHeld(destination, count);
}

int TcpSocket::FillAtLeast(int count, int timeoutSeconds) {
    if (m_nReadFill - m_nReadPos <= 0) m_nReadPos = m_nReadFill = 0;
    if (count <= 0) return 0;
    int got = 0;
    while (got < count && m_nReadFill < m_readBuffer.GetSize()) {
        int w = WaitReadable(timeoutSeconds);
        if (w != 0) return w;
        ssize_t n = ::recv(m_hSocket, m_readBuffer.GetData() + m_nReadFill,
                           static_cast<size_t>(m_readBuffer.GetSize() - m_nReadFill), 0);
        if (n < 0) {
            int err = WSAGetLastError();
            if (IsRetryableSocketError(err)) continue;
            StoreError(err);
            return -1;
        }
        if (n == 0) return -3;
        m_nReadFill += static_cast<int>(n);
        got += static_cast<int>(n);
    }
    return got;
}

int TcpSocket::FillLine(int timeoutSeconds) {
    if (m_nReadFill - m_nReadPos <= 0) m_nReadPos = m_nReadFill = 0;
    int got = 0;
    while (m_nReadFill < m_readBuffer.GetSize()) {
        int w = WaitReadable(timeoutSeconds);
        if (w != 0) return w;
        char* at = m_readBuffer.GetData() + m_nReadFill;
        ssize_t n =
            ::recv(m_hSocket, at, static_cast<size_t>(m_readBuffer.GetSize() - m_nReadFill), 0);
        if (n < 0) {
            int err = WSAGetLastError();
            if (IsRetryableSocketError(err)) continue;
            StoreError(err);
            return -1;
        }
        if (n == 0) return -3;
        m_nReadFill += static_cast<int>(n);
        got += static_cast<int>(n);
        if (std::memchr(at, '\n', static_cast<size_t>(n)) != nullptr) break;
    }
    return got;
}

int TcpSocket::TakeLine(char* destination, int* room) {
    if (m_nReadFill - m_nReadPos <= 0) {
        int r = FillOnce();
        if (r <= 0) return r;
    }
    char* start = m_readBuffer.GetData() + m_nReadPos;
    int unread = m_nReadFill - m_nReadPos;
    auto* lf = static_cast<char*>(std::memchr(start, '\n', static_cast<size_t>(unread)));
    if (lf != nullptr) {
        int i = static_cast<int>(lf - start);
        if (i + 1 >= *room) {
            *room = i + 1;
            return -11;
        }
        int length = i;
        *lf = '\0';
        if (i > 0 && start[i - 1] == '\r') {
            start[i - 1] = '\0';
            length = i - 1;
        }
        // The text up to its first NUL, terminator included.
        size_t copy = std::strlen(start) + 1;
        std::memcpy(destination, start, copy);
        m_nReadPos += i + 1;
        if (m_nReadPos >= m_nReadFill) m_nReadPos = m_nReadFill = 0;
        *room = length;
        return length;
    }
    if (unread < *room) {
        std::memcpy(destination, start, static_cast<size_t>(unread));
        m_nReadPos = m_nReadFill = 0;
        *room = unread;
        return kPartialLine;
    }
    *room = unread + 10;
    return -11;
}

// ---- reading ----

int TcpSocket::Read(char* buffer, int count, int timeoutSeconds) {
    if (buffer == nullptr || count <= 0) return -2;
    int r = TakeBuffered(buffer, count);
    if (r <= 0) {
        if (r != -4) return r;
        if (count >= m_readBuffer.GetSize()) return RecvAll(buffer, count, timeoutSeconds);
        int f = FillAtLeast(count, timeoutSeconds);
        if (f <= 0) return f;
        return TakeBuffered(buffer, count);
    }
    if (r == count) return count;
    int rest = count - r;
    char* destination = buffer + r;
    if (rest >= m_readBuffer.GetSize()) {
        int a = RecvAll(destination, rest, timeoutSeconds);
        return a == rest ? count : a;
    }
    int f = FillAtLeast(rest, timeoutSeconds);
    if (f <= 0) return f;
    int t = TakeBuffered(destination, rest);
    return t == rest ? count : t;
}

int TcpSocket::ReadFull(char* buffer, int* count, int timeoutSeconds) {
    if (buffer == nullptr || count == nullptr || *count <= 0) return -2;
    const int want = *count;
    int r = TakeBuffered(buffer, want);
    if (r <= 0) {
        if (r != -4) {
            *count = 0;
            return r;
        }
        int f = FillAtLeast(want, timeoutSeconds);
        if (f < 0) {
            *count = TakeHeld(buffer, want);
            return f;
        }
        r = TakeBuffered(buffer, want);
        if (r < 0) {
            *count = 0;
            return r;
        }
    }
    int delivered = r;
    while (delivered < want) {
        int rest = want - delivered;
        int f = FillAtLeast(rest, timeoutSeconds);
        if (f < 0) {
            delivered += TakeHeld(buffer + delivered, rest);
            *count = delivered;
            return f;
        }
        delivered += TakeHeld(buffer + delivered, rest);
    }
    return want;
}

int TcpSocket::ReadLine(char* buffer, int* room, int timeoutSeconds) {
    if (buffer == nullptr || room == nullptr || *room <= 0) return -2;
    int left = *room;
    char* destination = buffer;
    int r = TakeLine(destination, &left);
    if (r == kPartialLine || r == -4) {
        if (r == -4) left = 0;
        do {
            int f = FillLine(timeoutSeconds);
            if (f <= 0) return f;
            destination += left;
            *room -= left;
            left = *room;
            r = TakeLine(destination, &left);
        } while (r == kPartialLine);
    }
    if (r < 0) {
        if (r == -11) *room = static_cast<int>(destination - buffer);
        return r;
    }
    int length = static_cast<int>(std::strlen(buffer));
    // A CR that arrived at the end of one part and its LF in the next.
    if (length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
    *room = length;
    return length;
}

int TcpSocket::ReadLine(std::string& line, int timeoutSeconds) {
    MemCache block;
    try {
        if (!block.Alloc(kLineBlockStep)) return -12;
    } catch (MemCache*) {
        return -12;
    }
    line.clear();
    int capacity = kLineBlockStep;
    int start = 0;  // where the current part is stored
    int room = capacity;
    int r = ReadLine(block.GetData(), &room, timeoutSeconds);
    while (r == -11) {
        int end = start + room;
        capacity += kLineBlockStep;
        if (capacity > kMaxLineLength) {
            block.GetData()[end] = '\0';
            line.assign(block.GetData());
            return -13;
        }
        try {
            if (!block.Resize(static_cast<unsigned>(capacity))) return -12;
        } catch (MemCache*) {
            return -12;
        }
        start = end;
        room = capacity - start;
        r = ReadLine(block.GetData() + start, &room, timeoutSeconds);
    }
    if (r < 0) return r;
    line.assign(block.GetData());
    return static_cast<int>(line.size());
}

int TcpSocket::RecvAll(char* buffer, int count, int timeoutSeconds) {
    if (buffer == nullptr || count <= 0) return -2;
    int got = 0;
    while (got < count) {
        int w = WaitReadable(timeoutSeconds);
        if (w != 0) return w;
        ssize_t n = ::recv(m_hSocket, buffer + got, static_cast<size_t>(count - got), 0);
        if (n < 0) {
            int err = WSAGetLastError();
            if (IsRetryableSocketError(err)) continue;
            StoreError(err);
            return -1;
        }
        if (n == 0) {
            m_nState = kSocketNotConnected;
            return -3;
        }
        got += static_cast<int>(n);
    }
    return count;
}

int TcpSocket::RecvSome(char* buffer, int size) {
    ssize_t n = ::recv(m_hSocket, buffer, size < 0 ? 0 : static_cast<size_t>(size), 0);
    return n < 0 ? -1 : static_cast<int>(n);
}

// ---- writing ----

int TcpSocket::Write(const char* data, int count, int timeoutSeconds) {
    if (data == nullptr || count <= 0) return 0;
    if (count > m_writeBuffer.GetSize() - m_nWriteFill) {
        if (m_nWriteFill > m_nWriteStart) {
            int f = Flush(timeoutSeconds);
            if (f < 0) return f;
        }
        if (count >= m_writeBuffer.GetSize()) return SendAll(data, count, timeoutSeconds);
    }
    return AppendToWriteBuffer(data, count);
}

int TcpSocket::AppendToWriteBuffer(const char* data, int count) {
    if (data == nullptr || count <= 0) return 0;
    if (m_writeBuffer.GetSize() - m_nWriteFill < count) return -14;
    std::memcpy(m_writeBuffer.GetData() + m_nWriteFill, data, static_cast<size_t>(count));
    m_nWriteFill += count;
    return count;
}

int TcpSocket::Flush(int timeoutSeconds) {
    if (m_nWriteStart >= m_nWriteFill) return 0;
    int r = SendAll(m_writeBuffer.GetData() + m_nWriteStart, m_nWriteFill - m_nWriteStart,
                    timeoutSeconds);
    // Unsent bytes of a failed flush are dropped: the connection is of no further use.
    m_nWriteStart = m_nWriteFill = 0;
    return r;
}

int TcpSocket::SendAll(const char* data, int count, int timeoutSeconds) {
    const int chunk = m_nSendChunk > 0 ? m_nSendChunk : 1350;
    if (count <= chunk) return SendChunk(data, count, timeoutSeconds);
    const int pieces = count / chunk;
    for (int i = 0; i < pieces; ++i) {
        int r = SendChunk(data + i * chunk, chunk, timeoutSeconds);
        if (r != chunk) return r;
    }
    const int rest = count % chunk;
    if (rest > 0) {
        int r = SendChunk(data + pieces * chunk, rest, timeoutSeconds);
        if (r != rest) return r;
    }
    return count;
}

int TcpSocket::SendChunk(const char* data, int count, int timeoutSeconds) {
    if (data == nullptr || count <= 0) return -2;
    return SendRaw(data, count, timeoutSeconds);
}

int TcpSocket::SendRaw(const char* data, int count, int timeoutSeconds) {
    int sent = 0;
    while (sent < count) {
        int w = WaitWritable(timeoutSeconds);
        if (w != 0) return w;
        ssize_t n = ::send(m_hSocket, data + sent, static_cast<size_t>(count - sent), MSG_NOSIGNAL);
        if (n < 0) {
            int err = WSAGetLastError();
            if (IsRetryableSocketError(err)) continue;
            NoteSendError(err);
            return -1;
        }
        sent += static_cast<int>(n);
    }
    return count;
}

}  // namespace vorn
