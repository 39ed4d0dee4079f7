// The stream's scrambled mode. Before its first scrambled bytes each side sends a 6-byte
// preamble: 'S', 'C', a control byte (23 in bits 7..1, the direction in bit 0), the start
// position's high byte, the start row, the start position's low byte. Every following byte is
// XOR-ed with the next byte of a fixed 5 x 512 key table, the cursor moving to the next row
// (direction 1) or the previous one (direction 0) each time it passes the end of a row.
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "foundation/net/tcp_socket.h"

namespace vorn {

namespace {

constexpr int kTableSize = TcpSocket::kScrambleRows * TcpSocket::kScrambleRowLength;
constexpr unsigned char kControlMarker = 23;

// The key table: a fixed pseudo-random sequence, the same at both ends of every connection.
constexpr std::array<unsigned char, kTableSize> MakeTable() {
    std::array<unsigned char, kTableSize> table{};
    unsigned int state = 0x5C4A7E31u;
    for (int i = 0; i < kTableSize; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        table[static_cast<size_t>(i)] = static_cast<unsigned char>(state >> 11);
    }
    return table;
}

constexpr std::array<unsigned char, kTableSize> kTable = MakeTable();

}  // namespace

const unsigned char* TcpSocket::ScrambleTable() { return kTable.data(); }

void TcpSocket::ScrambleBytes(char* data, int count, int* row, int* position, int direction) {
    for (int i = 0; i < count; ++i) {
        if (*position >= kScrambleRowLength) {
            *position = 0;
            if (direction == 1)
                *row = *row >= kScrambleRows - 1 ? 0 : *row + 1;
            else
                *row = *row <= 0 ? kScrambleRows - 1 : *row - 1;
        }
        data[i] =
            static_cast<char>(static_cast<unsigned char>(data[i]) ^
                              kTable[static_cast<size_t>(*row * kScrambleRowLength + *position)]);
        ++*position;
    }
}

void TcpSocket::ScrambleReset() {
    m_bScramble = false;
    m_bAwaitPreamble = true;
    m_bSendPreamble = true;
    m_nPreambleReceived = 0;
    std::memset(m_preamble, 0, sizeof m_preamble);
    m_nRecvRow = m_nRecvPos = m_nRecvDir = 0;
    m_nSendRow = m_nSendPos = m_nSendDir = 0;
    m_nPlainPending = 0;
    m_nPlainOffset = 0;
}

int TcpSocket::ScrambledSend(const char* data, int count, int timeoutSeconds) {
    if (!m_bScramble) return SendChunk(data, count, timeoutSeconds);
    if (data == nullptr || count <= 0) return -2;
    if (m_bSendPreamble) {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        int d = std::rand();
        m_nSendDir = d % 2 == 0 ? 1 : 0;
        m_nSendPos = d % kScrambleRowLength;
        m_nSendRow = d % kScrambleRows;
        char preamble[kPreambleSize] = {
            'S',
            'C',
            static_cast<char>((kControlMarker << 1) | m_nSendDir),
            static_cast<char>((m_nSendPos >> 8) & 0xFF),
            static_cast<char>(m_nSendRow),
            static_cast<char>(m_nSendPos & 0xFF),
        };
        int r = SendRaw(preamble, kPreambleSize, timeoutSeconds);
        if (r != kPreambleSize) return r;
        m_bSendPreamble = false;
    }
    const int pieces = count / kScrambleStageSize;
    const int rest = count % kScrambleStageSize;
    for (int i = 0; i <= pieces; ++i) {
        int length = i < pieces ? kScrambleStageSize : rest;
        if (length == 0) continue;
        std::memcpy(m_stage, data + i * kScrambleStageSize, static_cast<size_t>(length));
        ScrambleBytes(m_stage, length, &m_nSendRow, &m_nSendPos, m_nSendDir);
        int r = SendRaw(m_stage, length, timeoutSeconds);
        if (r != length) return r;
    }
    return count;
}

int TcpSocket::ScrambledRecv(char* buffer, int size) {
    if (!m_bScramble) return RecvSome(buffer, size);
    if (buffer == nullptr || size <= 0) return -2;
    if (m_bAwaitPreamble) {
        // Gather the preamble. A peer whose first bytes cannot start one ('S', 'C') sends
        // plain data: the mode goes off and what was gathered is handed on as it came.
        for (;;) {
            ssize_t n = ::recv(m_hSocket, m_preamble + m_nPreambleReceived,
                               static_cast<size_t>(kPreambleSize - m_nPreambleReceived), 0);
            if (n <= 0) return n < 0 ? -1 : 0;
            m_nPreambleReceived += static_cast<int>(n);
            bool plain = m_preamble[0] != 'S' || (m_nPreambleReceived >= 2 && m_preamble[1] != 'C');
            if (plain) {
                m_bAwaitPreamble = false;
                m_bScramble = false;
                m_nPlainPending = m_nPreambleReceived;
                m_nPlainOffset = 0;
                break;
            }
            if (m_nPreambleReceived == kPreambleSize) break;
        }
        if (m_bScramble) {
            m_bAwaitPreamble = false;
            if ((m_preamble[2] >> 1) != kControlMarker) return -20;
            if (m_preamble[4] > kScrambleRows - 1) return -21;
            m_nRecvDir = m_preamble[2] & 1;
            m_nRecvRow = m_preamble[4];
            m_nRecvPos = m_preamble[3] * 256 + m_preamble[5];
        }
    }
    if (m_nPlainPending > 0) {
        int n = m_nPlainPending < size ? m_nPlainPending : size;
        std::memcpy(buffer, m_preamble + m_nPlainOffset, static_cast<size_t>(n));
        m_nPlainOffset += n;
        m_nPlainPending -= n;
        return n;
    }
    if (!m_bScramble) return RecvSome(buffer, size);
    ssize_t n = ::recv(m_hSocket, buffer, static_cast<size_t>(size), 0);
    if (n <= 0) return n < 0 ? -1 : 0;
    ScrambleBytes(buffer, static_cast<int>(n), &m_nRecvRow, &m_nRecvPos, m_nRecvDir);
    return static_cast<int>(n);
}

}  // namespace vorn
