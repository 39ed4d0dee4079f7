// Matching received ICMP to one outstanding echo request, from canned packets: replies, our own
// request, others' echoes, time-exceeded and unreachable quoting the request, damaged checksums
// and cut packets.
#include "icmp/icmp_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icmp/icmp.h"

namespace icmp_packet_test {

using Bytes = std::vector<std::uint8_t>;

// Address(10, 0, 2, 9) gives 0x0902000A, the form in which the matching reads addresses from a
// packet.
constexpr std::uint32_t Address(int a, int b, int c, int d) {
    // Network order in memory: the first byte lowest.
    return static_cast<std::uint32_t>(a) | (static_cast<std::uint32_t>(b) << 8) |
           (static_cast<std::uint32_t>(c) << 16) | (static_cast<std::uint32_t>(d) << 24);
}
constexpr std::uint32_t kUs = Address(10, 0, 0, 1);
constexpr std::uint32_t kTarget = Address(10, 0, 2, 9);
constexpr std::uint32_t kRouter = Address(10, 0, 1, 254);

// An IPv4 header (20 bytes, protocol ICMP) with the payload behind it.
Bytes Ip(std::uint32_t from, std::uint32_t to, int ttl, const Bytes& payload) {
    Bytes packet(20, 0);
    // Version 4, five words of header. The header checksum at bytes 10 and 11 stays zero, because
    // MatchAnswer does not check it.
    packet[0] = 0x45;
    // The total length must agree with what is there: MatchAnswer refuses a packet claiming more
    // bytes than arrived, and cuts the message at the length given.
    const std::size_t total = 20 + payload.size();
    packet[2] = static_cast<std::uint8_t>(total >> 8);
    packet[3] = static_cast<std::uint8_t>(total);
    packet[8] = static_cast<std::uint8_t>(ttl);
    packet[9] = 1;
    for (int i = 0; i < 4; ++i) {
        packet[12 + i] = static_cast<std::uint8_t>(from >> (8 * i));
        packet[16 + i] = static_cast<std::uint8_t>(to >> (8 * i));
    }
    packet.insert(packet.end(), payload.begin(), payload.end());
    return packet;
}

// The message with its checksum put in, as a sender writes it.
Bytes Sealed(Bytes message) {
    // The field is part of what is summed, so it has to be zero first.
    message[2] = message[3] = 0;
    const std::uint16_t sum = icmp::Checksum(message);
    message[2] = static_cast<std::uint8_t>(sum >> 8);
    message[3] = static_cast<std::uint8_t>(sum);
    return message;
}

// Echo requests and replies share one layout, so a reply is a request with another type byte. That
// byte is covered by the checksum, which is why the message is sealed again.
Bytes Echo(std::uint8_t type, std::uint16_t id, std::uint16_t seq, const Bytes& data) {
    Bytes message = icmp::BuildEchoRequest(id, seq, data);
    message[0] = type;
    return Sealed(message);
}

// An ICMP error quoting `quoted` (an IP packet) cut to `keep` bytes (its header and eight).
Bytes Error(std::uint8_t type, std::uint8_t code, const Bytes& quoted, std::size_t keep = 28) {
    // Eight bytes of ICMP header, with the quote behind them. The default of 28 keeps a 20-byte IP
    // header and eight bytes of the request.
    Bytes message = {type, code, 0, 0, 0, 0, 0, 0};
    message.insert(message.end(), quoted.begin(),
                   quoted.begin() + std::min<std::size_t>(keep, quoted.size()));
    return Sealed(message);
}

// The same bytes with one bit of the ICMP message turned (checked by nobody on the way).
Bytes Damaged(Bytes packet, std::size_t at) {
    // The index counts from the start of the whole packet, so callers add 20 for the IP header,
    // and 8 more to get past the ICMP header.
    packet[at] ^= 0x10;
    return packet;
}

TEST(IcmpPacketTest, EchoRequestsCarryTheirFieldsAndAValidChecksum) {
    const Bytes data(64, 0xAA);
    const Bytes packet = icmp::BuildEchoRequest(0x1234, 7, data);
    // Eight bytes of header and 64 of data.
    ASSERT_EQ(packet.size(), 72u);
    EXPECT_EQ(packet[0], icmp::kEchoRequest);
    EXPECT_EQ(packet[4], 0x12);
    EXPECT_EQ(packet[5], 0x34);
    EXPECT_EQ(packet[7], 7);
    // A packet with its checksum in place sums to zero.
    EXPECT_EQ(icmp::Checksum(packet), 0);
    // Eleven bytes in all: the last one, 3, has no partner and is summed as 0x0300.
    const Bytes odd = icmp::BuildEchoRequest(1, 1, Bytes{1, 2, 3});
    EXPECT_EQ(icmp::Checksum(odd), 0);
}

TEST(IcmpPacketTest, RawPacketsAnswerOnlyTheirRequest) {
    const std::uint16_t id = 0x4242, seq = 3;
    const Bytes data(32, 0x45);
    // The datagram the errors below quote. Its destination, identifier and sequence are what
    // QuotesRequest compares.
    const Bytes request = Ip(kUs, kTarget, 1, icmp::BuildEchoRequest(id, seq, data));
    using Kind = icmp::Answer::Kind;
    // `from` and `status` are not looked at when the kind is kNone.
    struct Case {
        const char* what;
        Bytes packet;
        Kind kind;
        std::uint32_t from;
        std::uint32_t status;
    };
    // Most refused cases differ from an accepted one in a single respect, so each pins one check.
    // In the last, byte 40 is the first byte of the quoted source address, which no field check
    // compares; only the checksum over the message catches it. The same holds for the damaged data
    // at byte 31.
    const Case cases[] = {
        {"reply", Ip(kTarget, kUs, 57, Echo(0, id, seq, data)), Kind::kEchoReply, kTarget,
         IP_SUCCESS},
        {"our own request seen on loopback", Ip(kUs, kTarget, 64, Echo(8, id, seq, data)),
         Kind::kNone, 0, 0},
        {"another program's reply", Ip(kTarget, kUs, 57, Echo(0, id + 1, seq, data)), Kind::kNone,
         0, 0},
        {"an older reply", Ip(kTarget, kUs, 57, Echo(0, id, seq - 1, data)), Kind::kNone, 0, 0},
        {"a reply from another host", Ip(kRouter, kUs, 57, Echo(0, id, seq, data)), Kind::kNone, 0,
         0},
        {"time exceeded", Ip(kRouter, kUs, 254, Error(11, 0, request)), Kind::kError, kRouter,
         IP_TTL_EXPIRED_TRANSIT},
        {"reassembly time exceeded", Ip(kRouter, kUs, 254, Error(11, 1, request)), Kind::kError,
         kRouter, IP_TTL_EXPIRED_REASSEM},
        {"host unreachable", Ip(kRouter, kUs, 254, Error(3, 1, request)), Kind::kError, kRouter,
         IP_DEST_HOST_UNREACHABLE},
        {"net unreachable", Ip(kRouter, kUs, 254, Error(3, 0, request)), Kind::kError, kRouter,
         IP_DEST_NET_UNREACHABLE},
        {"an error about another request",
         Ip(kRouter, kUs, 254,
            Error(11, 0, Ip(kUs, kTarget, 1, icmp::BuildEchoRequest(id, seq + 1, data)))),
         Kind::kNone, 0, 0},
        {"an error about a request to elsewhere",
         Ip(kRouter, kUs, 254,
            Error(11, 0, Ip(kUs, kRouter, 1, icmp::BuildEchoRequest(id, seq, data)))),
         Kind::kNone, 0, 0},
        {"source quench", Ip(kRouter, kUs, 254, Error(4, 0, request)), Kind::kNone, 0, 0},
        {"a reply whose data was damaged",
         Damaged(Ip(kTarget, kUs, 57, Echo(0, id, seq, data)), 20 + 8 + 3), Kind::kNone, 0, 0},
        {"a reply whose checksum was damaged",
         Damaged(Ip(kTarget, kUs, 57, Echo(0, id, seq, data)), 20 + 2), Kind::kNone, 0, 0},
        {"a time exceeded whose quote was damaged",
         Damaged(Ip(kRouter, kUs, 254, Error(11, 0, request)), 20 + 8 + 12), Kind::kNone, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        icmp::Datagram datagram;
        datagram.bytes = c.packet;
        datagram.withIpHeader = true;
        // Identifiers are compared, as for a raw socket, which is what rules out the reply with id
        // + 1.
        const icmp::Answer answer = icmp::MatchAnswer(datagram, id, seq, kTarget, true);
        EXPECT_EQ(answer.kind, c.kind);
        if (c.kind == Kind::kNone) continue;
        EXPECT_EQ(answer.from, c.from);
        EXPECT_EQ(answer.status, c.status);
        if (c.kind == Kind::kEchoReply) {
            // Taken from byte 8 of the IP header; the datagram's own ttl field is not used for raw
            // packets.
            EXPECT_EQ(answer.ttl, 57);
            ASSERT_EQ(answer.dataSize, data.size());
            // The offset counts from the start of the whole packet, not of the ICMP message: 20 +
            // 8 = 28 here.
            EXPECT_EQ(c.packet[answer.dataOffset], 0x45);
        }
    }
}

TEST(IcmpPacketTest, CutAndMalformedPacketsAnswerNothing) {
    const std::uint16_t id = 9, seq = 1;
    // A good reply of 20 + 8 + 16 = 44 bytes, from which most cases below are spoiled.
    const Bytes reply = Ip(kTarget, kUs, 60, Echo(0, id, seq, Bytes(16, 1)));
    const Bytes request = Ip(kUs, kTarget, 1, icmp::BuildEchoRequest(id, seq, Bytes(16, 1)));
    std::vector<std::pair<std::string, Bytes>> cases;
    // 0, 1 and 19 bytes cannot hold an IP header. 20 and 27 can, but the header still gives a
    // total of 44, more than arrived.
    for (std::size_t keep : {0u, 1u, 19u, 20u, 27u})
        cases.push_back(
            {"reply cut to " + std::to_string(keep), Bytes(reply.begin(), reply.begin() + keep)});
    Bytes badVersion = reply;
    // Only the version changes; the length part still says five words.
    badVersion[0] = 0x65;
    cases.push_back({"version 6", badVersion});
    Bytes longHeader = reply;
    longHeader[0] = 0x4F;  // claims 60 bytes of header
    cases.push_back(
        {"header longer than the packet", Bytes(longHeader.begin(), longHeader.begin() + 40)});
    // A total of 10 lies below the 20-byte header. Subtracting the header from it would wrap round
    // to a huge size, so this has to be refused first.
    Bytes shortTotal = reply;
    shortTotal[2] = 0;
    shortTotal[3] = 10;
    cases.push_back({"total shorter than the header", shortTotal});
    Bytes longTotal = reply;
    // The low byte is still 44 (0x2C), so the total becomes 0x402C, or 16428.
    longTotal[2] = 0x40;
    cases.push_back({"total beyond what arrived", longTotal});
    Bytes udp = reply;
    // 17 is the protocol number of UDP.
    udp[9] = 17;
    cases.push_back({"not ICMP", udp});
    // 24 bytes are the quoted IP header and four of the request, which ends before the identifier
    // and sequence. The error itself is whole and correctly sealed, so only the length of the
    // quote refuses it.
    cases.push_back({"error quoting too little", Ip(kRouter, kUs, 250, Error(11, 0, request, 24))});
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        icmp::Datagram datagram;
        datagram.bytes = bytes;
        datagram.withIpHeader = true;
        EXPECT_EQ(icmp::MatchAnswer(datagram, id, seq, kTarget, true).kind,
                  icmp::Answer::Kind::kNone);
    }
}

TEST(IcmpPacketTest, DatagramSocketsMatchBySequenceAndReportErrorsFromTheirQueue) {
    const Bytes data(8, 7);
    // The kernel set its own identifier: ours is not compared.
    icmp::Datagram reply;
    // The bytes begin at the ICMP header, so sender and TTL have to be given beside them. The
    // identifier 0x7777 differs from the 1 asked for, and matchId false lets that pass.
    reply.bytes = Echo(0, 0x7777, 5, data);
    reply.from = kTarget;
    reply.ttl = 63;
    icmp::Answer answer = icmp::MatchAnswer(reply, 1, 5, kTarget, false);
    EXPECT_EQ(answer.kind, icmp::Answer::Kind::kEchoReply);
    EXPECT_EQ(answer.ttl, 63);
    EXPECT_EQ(answer.dataSize, data.size());
    // With identifiers left out, the sequence alone tells this reply from an answer to another
    // request.
    EXPECT_EQ(icmp::MatchAnswer(reply, 1, 6, kTarget, false).kind, icmp::Answer::Kind::kNone);
    icmp::Datagram damaged = reply;
    // The second data byte: no field check reads it, so the refusal comes from the checksum.
    damaged.bytes[9] ^= 1;
    EXPECT_EQ(icmp::MatchAnswer(damaged, 1, 5, kTarget, false).kind, icmp::Answer::Kind::kNone);

    icmp::Datagram error;
    error.fromErrorQueue = true;
    // An error-queue entry holds the request itself, so its type is 8 and there is no IP header
    // around it. The destination is not compared on this path.
    error.bytes = icmp::BuildEchoRequest(0x7777, 5, data);
    error.errorType = 11;
    error.offender = kRouter;
    answer = icmp::MatchAnswer(error, 1, 5, kTarget, false);
    EXPECT_EQ(answer.kind, icmp::Answer::Kind::kError);
    // The address reported is the router that raised the error, not the target.
    EXPECT_EQ(answer.from, kRouter);
    EXPECT_EQ(answer.status, IP_TTL_EXPIRED_TRANSIT);
    error.errorType = 5;  // a redirect is no answer
    EXPECT_EQ(icmp::MatchAnswer(error, 1, 5, kTarget, false).kind, icmp::Answer::Kind::kNone);
    // Type 3 is accepted again, so the refusal below comes only from the quote, cut to six bytes
    // and thus short of the sequence at bytes 6 and 7.
    error.errorType = 3;
    error.bytes.resize(6);
    EXPECT_EQ(icmp::MatchAnswer(error, 1, 5, kTarget, false).kind, icmp::Answer::Kind::kNone);
}

}  // namespace icmp_packet_test
