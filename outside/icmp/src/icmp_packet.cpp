#include "icmp/icmp_packet.h"

#include "icmp/icmp.h"

namespace icmp {

namespace {

constexpr std::size_t kMinIpHeader = 20;
constexpr std::uint8_t kProtocolIcmp = 1;

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

std::uint32_t ReadAddress(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Kept in network order: the first byte on the wire is the lowest in memory.
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The IPv4 header at the start of `bytes`: its length, or 0 when it is not a whole ICMP packet
// header (version, length fields, protocol).
std::size_t IpHeaderLength(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kMinIpHeader || (bytes[0] >> 4) != 4) return 0;
    const std::size_t length = static_cast<std::size_t>(bytes[0] & 0x0F) * 4;
    if (length < kMinIpHeader || length > bytes.size()) return 0;
    if (bytes[9] != kProtocolIcmp) return 0;
    return length;
}

// Whether `quoted` (the original datagram an ICMP error carries: IP header and at least the
// first eight bytes of its payload) is our echo request.
bool QuotesRequest(std::span<const std::uint8_t> quoted, bool withIpHeader, std::uint16_t id,
                   std::uint16_t sequence, std::uint32_t destination, bool matchId) {
    std::size_t at = 0;
    if (withIpHeader) {
        at = IpHeaderLength(quoted);
        if (at == 0) return false;
        if (destination != 0 && ReadAddress(quoted, 16) != destination) return false;
    }
    if (quoted.size() < at + kHeaderSize || quoted[at] != kEchoRequest) return false;
    if (matchId && Read16(quoted, at + 4) != id) return false;
    return Read16(quoted, at + 6) == sequence;
}

}  // namespace

std::uint16_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2)
        sum += static_cast<std::uint32_t>((bytes[i] << 8) | bytes[i + 1]);
    if (i < bytes.size()) sum += static_cast<std::uint32_t>(bytes[i] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::vector<std::uint8_t> BuildEchoRequest(std::uint16_t id, std::uint16_t sequence,
                                           std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> packet(kHeaderSize + data.size(), 0);
    packet[0] = kEchoRequest;
    packet[4] = static_cast<std::uint8_t>(id >> 8);
    packet[5] = static_cast<std::uint8_t>(id);
    packet[6] = static_cast<std::uint8_t>(sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence);
    for (std::size_t i = 0; i < data.size(); ++i) packet[kHeaderSize + i] = data[i];
    const std::uint16_t sum = Checksum(packet);
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum);
    return packet;
}

std::uint32_t ErrorStatus(std::uint8_t type, std::uint8_t code) {
    if (type == kTimeExceeded) return code == 1 ? IP_TTL_EXPIRED_REASSEM : IP_TTL_EXPIRED_TRANSIT;
    if (type != kUnreachable) return IP_GENERAL_FAILURE;
    switch (code) {
        case 0:
            return IP_DEST_NET_UNREACHABLE;
        case 2:
            return IP_DEST_PROT_UNREACHABLE;
        case 3:
            return IP_DEST_PORT_UNREACHABLE;
        case 4:
            return IP_PACKET_TOO_BIG;
        case 5:
            return IP_BAD_ROUTE;
        default:
            return IP_DEST_HOST_UNREACHABLE;
    }
}

namespace {

// The ICMP message `message` (no IP header) from `from` as an answer to the request.
Answer MatchMessage(std::span<const std::uint8_t> message, std::uint32_t from, int ttl,
                    std::uint16_t id, std::uint16_t sequence, std::uint32_t destination,
                    bool matchId) {
    Answer answer;
    if (message.size() < kHeaderSize) return answer;
    // A message damaged on its way (its checksum does not sum to zero) answers nothing.
    if (Checksum(message) != 0) return answer;
    const std::uint8_t type = message[0];
    if (type == kEchoReply) {
        if (matchId && Read16(message, 4) != id) return answer;
        if (Read16(message, 6) != sequence) return answer;
        if (destination != 0 && from != 0 && from != destination) return answer;
        answer.kind = Answer::Kind::kEchoReply;
        answer.from = from != 0 ? from : destination;
        answer.status = IP_SUCCESS;
        answer.ttl = ttl;
        answer.dataOffset = kHeaderSize;
        answer.dataSize = message.size() - kHeaderSize;
        return answer;
    }
    if (type == kTimeExceeded || type == kUnreachable) {
        // The error quotes the request's IP header and at least its first eight bytes.
        if (!QuotesRequest(message.subspan(kHeaderSize), true, id, sequence, destination, matchId))
            return answer;
        answer.kind = Answer::Kind::kError;
        answer.from = from;
        answer.status = ErrorStatus(type, message[1]);
        answer.ttl = ttl;
    }
    return answer;  // our own request on loopback, or anything else
}

}  // namespace

Answer MatchAnswer(const Datagram& datagram, std::uint16_t id, std::uint16_t sequence,
                   std::uint32_t destination, bool matchId) {
    const std::span<const std::uint8_t> bytes(datagram.bytes);
    if (datagram.fromErrorQueue) {
        // The kernel quotes our own request; the error's type and code come beside it.
        Answer answer;
        if (datagram.errorType != kTimeExceeded && datagram.errorType != kUnreachable)
            return answer;
        if (!QuotesRequest(bytes, false, id, sequence, 0, matchId)) return answer;
        answer.kind = Answer::Kind::kError;
        answer.from = datagram.offender;
        answer.status = ErrorStatus(datagram.errorType, datagram.errorCode);
        answer.ttl = datagram.ttl;
        return answer;
    }
    if (!datagram.withIpHeader)
        return MatchMessage(bytes, datagram.from, datagram.ttl, id, sequence, destination, matchId);
    const std::size_t at = IpHeaderLength(bytes);
    if (at == 0) return {};
    // The total length bounds the packet when less arrived than it says, or more.
    const std::size_t total = Read16(bytes, 2);
    if (total < at || total > bytes.size()) return {};
    Answer answer = MatchMessage(bytes.subspan(at, total - at), ReadAddress(bytes, 12), bytes[8],
                                 id, sequence, destination, matchId);
    answer.dataOffset += at;
    return answer;
}

}  // namespace icmp
