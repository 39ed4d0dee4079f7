/*
 * Sends one echo request through the handle's transport, then reads datagrams until one answers it
 * or the time is up. Arguments are checked before anything is sent, so a refused call uses up no
 * sequence number. Each datagram goes through MatchAnswer, and the first match is written to the
 * caller's buffer as a record with the data behind it. The handle keeps only its sequence counter
 * from call to call.
 */
#include "icmp/echo_handle.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <span>
#include <vector>

#include "platform/last_error.h"

namespace icmp {

namespace {

std::uint64_t SteadyMilliseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

ULONG SendFailureStatus(int error) {
    switch (error) {
        case ENETUNREACH:
            return IP_DEST_NET_UNREACHABLE;
        case EHOSTUNREACH:
            return IP_DEST_HOST_UNREACHABLE;
        case EMSGSIZE:
            return IP_PACKET_TOO_BIG;
        case ENOBUFS:
        case ENOMEM:
            return IP_NO_RESOURCES;
        default:
            return IP_GENERAL_FAILURE;
    }
}

}  // namespace

EchoHandle::EchoHandle(std::unique_ptr<Transport> transport, Clock clock)
    : m_transport(std::move(transport)), m_clock(clock ? std::move(clock) : SteadyMilliseconds) {}

DWORD EchoHandle::SendEcho(IPAddr destination, const void* data, WORD size,
                           const IP_OPTION_INFORMATION* options, void* reply, DWORD replySize,
                           DWORD timeoutMs, DWORD& lastError) {
    if (reply == nullptr || (data == nullptr && size != 0)) {
        lastError = ERROR_INVALID_PARAMETER;
        return 0;
    }
    if (replySize < ReplyBufferSize(size)) {
        lastError = IP_BUF_TOO_SMALL;
        return 0;
    }
    const std::uint16_t id = m_transport->Identifier();
    // The first request carries 1, and the 16-bit counter wraps from 65535 to 0. A request whose
    // send fails still uses its number.
    const std::uint16_t sequence = ++m_sequence;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::vector<std::uint8_t> packet =
        BuildEchoRequest(id, sequence, std::span<const std::uint8_t>(bytes, size));
    const int ttl = options != nullptr && options->Ttl != 0 ? options->Ttl : 128;
    const int tos = options != nullptr ? options->Tos : 0;
    // Read before the send, so the round trip and the timeout both include the time spent sending.
    const std::uint64_t start = m_clock();
    if (const int error = m_transport->Send(destination, packet, ttl, tos); error != 0) {
        lastError = SendFailureStatus(error);
        return 0;
    }
    const std::uint64_t deadline = start + timeoutMs;
    Datagram received;
    for (;;) {
        const std::uint64_t now = m_clock();
        // A timeout of 0 does not stop here: datagrams already waiting are still read, with a wait
        // of 0, until Receive has none.
        if (now >= deadline && timeoutMs != 0) break;
        const int wait = static_cast<int>(deadline > now ? deadline - now : 0);
        if (!m_transport->Receive(received, wait)) {
            if (timeoutMs == 0 || m_clock() >= deadline) break;
            continue;
        }
        const Answer answer =
            MatchAnswer(received, id, sequence, destination, m_transport->MatchesId());
        // Foreign traffic does not extend the wait, since the next round computes what is left of
        // the same deadline.
        if (answer.kind == Answer::Kind::kNone) continue;
        // The record, then the echoed data right behind it (as much as the buffer holds).
        auto* record = static_cast<ICMP_ECHO_REPLY*>(reply);
        std::memset(record, 0, sizeof *record);
        auto* copy = static_cast<std::uint8_t*>(reply) + sizeof *record;
        std::size_t dataSize = 0;
        if (answer.kind == Answer::Kind::kEchoReply) {
            // An answer may hold more data than was sent, so the copy is cut to the room behind
            // the record.
            dataSize = std::min<std::size_t>(answer.dataSize, replySize - sizeof *record);
            if (dataSize != 0)
                std::memcpy(copy, received.bytes.data() + answer.dataOffset, dataSize);
        }
        record->Address = answer.from;
        record->Status = answer.status;
        record->RoundTripTime = static_cast<ULONG>(m_clock() - start);
        record->DataSize = static_cast<USHORT>(dataSize);
        record->Data = copy;
        record->Options.Ttl = static_cast<std::uint8_t>(answer.ttl < 0 ? 0 : answer.ttl);
        // A reported error also counts as one stored reply: the result is 1, and the status tells
        // it from an echo.
        lastError = answer.status;
        return 1;
    }
    lastError = IP_REQ_TIMED_OUT;
    return 0;
}

}  // namespace icmp
