// The buffered TCP stream: a Socket with a read buffer and a write buffer, so callers read exact
// byte counts and text lines and write many small pieces with few sends. Every wait is bounded
// by a limit in whole seconds (negative: no limit).
//
// Results are counts (or 0) on success and negative codes on failure:
//   -1 socket failure (GetLastError holds the WinSock number)   -2 bad arguments
//   -3 closed by the peer       -4 a wait ran out                -5 Connect: already connected
//   -6 Connect: connect failed  -7 Connect: address not resolved
//   -11 ReadLine: the line does not fit   -12 ReadLine: buffer refused a size
//   -13 ReadLine: line longer than 1024000 bytes               -14 write buffer too small
//   -20/-21 scrambled receive: bad preamble marker / start row
// Buffer allocation failures throw vorn::MemCache*.
#pragma once

#include "foundation/net/mem_cache.h"
#include "foundation/net/socket.h"

namespace vorn {

class TcpSocket : public Socket {
public:
    static constexpr int kDefaultBufferSize = 20480;
    static constexpr int kMaxLineLength = 1024000;

    TcpSocket();
    TcpSocket(int readBufferSize, int writeBufferSize);
    explicit TcpSocket(bool create);
    TcpSocket(bool create, int readBufferSize, int writeBufferSize);
    // Connect at construction; IsConnected tells the outcome.
    TcpSocket(const char* host, int port);
    TcpSocket(const char* host, int port, int readBufferSize, int writeBufferSize);
    explicit TcpSocket(const char* hostAndPort);
    TcpSocket(const char* hostAndPort, int readBufferSize, int writeBufferSize);
    explicit TcpSocket(const sockaddr* address);
    // A copy holds a duplicate of the descriptor and copies of both buffers and positions.
    TcpSocket(const TcpSocket& other);
    ~TcpSocket();

    TcpSocket& operator=(const TcpSocket& other);

    void InitBuffers();
    // For each size above 0 that buffer is made anew with exactly that size.
    void SetBufferSizes(int readBufferSize, int writeBufferSize);
    // 1 empties the read buffer, 2 the write buffer, 3 both.
    void ResetBuffers(int which);
    int GetReadBufferSize() const { return m_readBuffer.GetSize(); }
    int GetWriteBufferSize() const { return m_writeBuffer.GetSize(); }
    // Bytes received and not yet handed out / written and not yet sent.
    int GetBufferedReadCount() const { return m_nReadFill - m_nReadPos; }
    int GetBufferedWriteCount() const { return m_nWriteFill - m_nWriteStart; }

    // Takes over an accepted connection (a server's side of a stream): any own handle is
    // closed first; the buffers are emptied and the scrambled mode reset; state connected.
    void Attach(SOCKET handle);

    // 0 on success; -5, -6 or -7. Does not empty the buffers.
    int Connect(const char* host, int port);
    int Connect(const char* hostAndPort);

    // Reads exactly `count` bytes (count > 0): count, -1, -3 or -4.
    int Read(char* buffer, int count, int timeoutSeconds);
    // Reads exactly *count bytes through the read buffer; on failure *count holds the bytes
    // delivered before it.
    int ReadFull(char* buffer, int* count, int timeoutSeconds);
    // Reads one line (LF or CR LF removed, NUL-terminated): its length, also in *room.
    int ReadLine(char* buffer, int* room, int timeoutSeconds);
    int ReadLine(std::string& line, int timeoutSeconds);
    // Reads exactly `count` bytes straight from the socket, bypassing the read buffer.
    int RecvAll(char* buffer, int count, int timeoutSeconds);
    // One plain recv: its result (0 = closed, -1 = error, not stored).
    int RecvSome(char* buffer, int size);

    int Write(const char* data, int count, int timeoutSeconds);
    int AppendToWriteBuffer(const char* data, int count);
    int Flush(int timeoutSeconds);
    int SendAll(const char* data, int count, int timeoutSeconds);
    int SendChunk(const char* data, int count, int timeoutSeconds);

    // Scrambled mode: every byte XOR-ed with a key table from a starting point that each side
    // announces in a 6-byte preamble. Off after construction, Connect and ScrambleReset.
    void SetScramble(bool on) { m_bScramble = on; }
    bool GetScramble() const { return m_bScramble; }
    void ScrambleReset();
    int ScrambledSend(const char* data, int count, int timeoutSeconds);
    int ScrambledRecv(char* buffer, int size);

    static constexpr int kScrambleRows = 5;
    static constexpr int kScrambleRowLength = 512;
    static constexpr int kScrambleStageSize = 2048;
    static constexpr int kPreambleSize = 6;
    // The fixed key table both ends share (5 rows of 512 bytes).
    static const unsigned char* ScrambleTable();
    // Steps a cursor over `count` bytes, scrambling or de-scrambling them in place.
    static void ScrambleBytes(char* data, int count, int* row, int* position, int direction);

private:
    // Wait before a receive/send: 0 ready, -4 time-out, -1 failure (error stored; a reset
    // on the sending side also drops the state to 0).
    int WaitReadable(int timeoutSeconds);
    int WaitWritable(int timeoutSeconds);
    void NoteSendError(int code);

    int TakeBuffered(char* destination, int count);
    int FillOnce();
    int FillAtLeast(int count, int timeoutSeconds);
    int FillLine(int timeoutSeconds);
    int TakeLine(char* destination, int* room);
    // Hands over what the read buffer holds, up to count, without receiving.
    int TakeHeld(char* destination, int count);
    int SendRaw(const char* data, int count, int timeoutSeconds);

    bool m_bScramble;
    char m_stage[kScrambleStageSize];
    bool m_bAwaitPreamble;
    bool m_bSendPreamble;
    unsigned char m_preamble[kPreambleSize];
    int m_nPreambleReceived;
    int m_nRecvRow, m_nRecvPos, m_nRecvDir;
    int m_nSendRow, m_nSendPos, m_nSendDir;
    // Bytes of a peer without a preamble, gathered while looking for one, still to be handed
    // on as plain data.
    int m_nPlainPending;
    int m_nPlainOffset;

    MemCache m_readBuffer;
    int m_nReadPos;
    int m_nReadFill;
    MemCache m_writeBuffer;
    int m_nWriteFill;
    int m_nWriteStart;
};

}  // namespace vorn
