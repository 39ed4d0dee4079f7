// ICMP packets as the echo functions build and read them: an echo request, and the matching of
// what a socket received to one outstanding request. Every length is checked against what
// arrived before it is read; nothing is cast onto the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace icmp {

// Message types and codes the functions deal with.
constexpr std::uint8_t kEchoReply = 0;
constexpr std::uint8_t kUnreachable = 3;
constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kTimeExceeded = 11;
constexpr std::size_t kHeaderSize = 8;

// The Internet checksum (one's complement of the one's-complement sum of 16-bit words).
std::uint16_t Checksum(std::span<const std::uint8_t> bytes);

// An echo request: type 8, code 0, checksum, identifier, sequence (both big-endian), data.
std::vector<std::uint8_t> BuildEchoRequest(std::uint16_t id, std::uint16_t sequence,
                                           std::span<const std::uint8_t> data);

// What one receive gave.
struct Datagram {
    std::vector<std::uint8_t> bytes;
    // A raw socket hands over the whole IPv4 packet; a datagram socket the ICMP message only.
    bool withIpHeader = false;
    std::uint32_t from = 0;  // sender, network order (from the socket; 0 unknown)
    int ttl = -1;            // the packet's TTL when the socket told it
    // A datagram socket reports ICMP errors about its requests on its error queue: the bytes
    // are then the request it sent, and these fields the error.
    bool fromErrorQueue = false;
    std::uint8_t errorType = 0;
    std::uint8_t errorCode = 0;
    std::uint32_t offender = 0;  // the router or host that sent the error, network order
};

struct Answer {
    enum class Kind {
        kNone,       // not an answer to the request (another program's, our own, garbage)
        kEchoReply,  // the destination answered
        kError,      // a router or the destination reported the request failed
    };
    Kind kind = Kind::kNone;
    std::uint32_t from = 0;    // who answered, network order
    std::uint32_t status = 0;  // IP_SUCCESS or an IP_* status
    int ttl = -1;
    std::size_t dataOffset = 0;  // the echoed data in the datagram's bytes (echo replies)
    std::size_t dataSize = 0;
};

// Whether `datagram` answers the request (id, sequence) sent to `destination` (network order).
// `matchId` is false for datagram sockets, whose kernel picks the identifier and hands the
// socket only what answers it.
Answer MatchAnswer(const Datagram& datagram, std::uint16_t id, std::uint16_t sequence,
                   std::uint32_t destination, bool matchId);

// The IP_* status of an ICMP error (time exceeded or unreachable and its code).
std::uint32_t ErrorStatus(std::uint8_t type, std::uint8_t code);

}  // namespace icmp
