// The kernel's ICMP sockets as transports.
#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "icmp/icmp_transport.h"

namespace icmp {

namespace {

// One byte more than the largest IPv4 packet (65535), so a received packet is not cut short.
constexpr std::size_t kReceiveBuffer = 65536;

// Owns the descriptor and closes it on destruction. Copying is deleted because two copies would
// close the same descriptor twice.
class SocketTransport : public Transport {
public:
    SocketTransport(int fd, bool raw, std::uint16_t id) : m_fd(fd), m_raw(raw), m_id(id) {}
    ~SocketTransport() override { ::close(m_fd); }
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    // Returns 0 or an errno value. A ttl of zero or less skips the option, and as socket options
    // persist, the packet then goes out with the TTL the socket already has. The destination is in
    // network order and goes into the address unchanged.
    int Send(std::uint32_t destination, std::span<const std::uint8_t> packet, int ttl,
             int tos) override {
        if (ttl > 0 && ::setsockopt(m_fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0) return errno;
        if (::setsockopt(m_fd, IPPROTO_IP, IP_TOS, &tos, sizeof tos) != 0) return errno;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = destination;
        const ssize_t sent = ::sendto(m_fd, packet.data(), packet.size(), MSG_NOSIGNAL,
                                      reinterpret_cast<const sockaddr*>(&to), sizeof to);
        // A datagram goes out whole or not at all, so a count other than the packet's size is
        // reported as EMSGSIZE; errno is read only when sendto failed.
        return sent == static_cast<ssize_t>(packet.size()) ? 0 : (sent < 0 ? errno : EMSGSIZE);
    }

    bool Receive(Datagram& out, int timeoutMs) override {
        pollfd wait{m_fd, POLLIN, 0};
        // poll takes a negative timeout as "wait for ever", so one is turned into an immediate
        // check.
        const int ready = ::poll(&wait, 1, timeoutMs < 0 ? 0 : timeoutMs);
        // A timeout and a failed poll, such as one interrupted by a signal, both give false; the
        // caller cannot tell them apart here.
        if (ready <= 0) return false;
        // A datagram socket reports ICMP errors about its requests on the error queue.
        if (!m_raw && (wait.revents & POLLERR) != 0) return ReadErrorQueue(out);
        // When a reply and an error are both waiting on a datagram socket, the error is taken
        // first and the reply stays queued for the next call.
        return ReadPacket(out);
    }

    std::uint16_t Identifier() const override { return m_id; }
    // A raw socket sees the echo replies of the whole host, so the identifier must be compared. On
    // a datagram socket the kernel writes its own identifier and delivers only the matching
    // replies.
    bool MatchesId() const override { return m_raw; }

private:
    bool ReadPacket(Datagram& out) {
        // Starting from a fresh Datagram keeps fields of an earlier call, such as the error type
        // or TTL, out of this one.
        out = Datagram{};
        out.bytes.resize(kReceiveBuffer);
        sockaddr_in from{};
        iovec part{out.bytes.data(), out.bytes.size()};
        // The CMSG macros read cmsghdr structures straight out of this array, so it needs their
        // alignment.
        alignas(cmsghdr) unsigned char control[256];
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // poll can report a packet that the kernel then discards; without MSG_DONTWAIT the read
        // would block past the caller's timeout.
        const ssize_t got = ::recvmsg(m_fd, &message, MSG_DONTWAIT);
        if (got < 0) return false;
        out.bytes.resize(static_cast<std::size_t>(got));
        out.withIpHeader = m_raw;
        out.from = from.sin_addr.s_addr;
        // A datagram socket delivers no IP header, so the TTL comes as a control message. For raw
        // packets MatchAnswer reads it from the header instead.
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c))
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL &&
                c->cmsg_len >= CMSG_LEN(sizeof(int)))
                std::memcpy(&out.ttl, CMSG_DATA(c), sizeof(int));
        return true;
    }

    // The payload read from the error queue is the request that was sent, starting at its ICMP
    // header; what went wrong comes in the IP_RECVERR control message.
    bool ReadErrorQueue(Datagram& out) {
        out = Datagram{};
        out.bytes.resize(kReceiveBuffer);
        sockaddr_in to{};
        iovec part{out.bytes.data(), out.bytes.size()};
        alignas(cmsghdr) unsigned char control[512];
        msghdr message{};
        message.msg_name = &to;
        message.msg_namelen = sizeof to;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(m_fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT);
        if (got < 0) return false;
        out.bytes.resize(static_cast<std::size_t>(got));
        out.fromErrorQueue = true;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
            if (c->cmsg_len < CMSG_LEN(sizeof(sock_extended_err))) continue;
            sock_extended_err error{};
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            // Errors raised by the local host have another origin, and their type and code are not
            // ICMP's.
            if (error.ee_origin != SO_EE_ORIGIN_ICMP) continue;
            out.errorType = error.ee_type;
            out.errorCode = error.ee_code;
            // The offender's address follows the record.
            const unsigned char* after = CMSG_DATA(c) + sizeof error;
            // The record can come without an address behind it, so the length is checked before
            // copying one.
            if (c->cmsg_len >= CMSG_LEN(sizeof error + sizeof(sockaddr_in))) {
                sockaddr_in offender{};
                std::memcpy(&offender, after, sizeof offender);
                out.offender = offender.sin_addr.s_addr;
            }
        }
        return true;
    }

    int m_fd;
    bool m_raw;
    std::uint16_t m_id;
};

// The start depends on the process id, cut to 16 bits: pid 5000 gives 155000, which becomes 23928.
// The counter wraps from 65535 to 0.
std::uint16_t NextRawIdentifier() {
    // Each raw handle of the process its own identifier, so two pings never take each other's
    // answers.
    static std::atomic<std::uint16_t> next{static_cast<std::uint16_t>(::getpid() * 31)};
    return next.fetch_add(1);
}

}  // namespace

// Tries the datagram socket first, which needs the group to be within ping_group_range, then the
// raw one, which needs CAP_NET_RAW. `kind` may be null and is written only on success.
std::unique_ptr<Transport> OpenSocketTransport(int& error, SocketKind* kind) {
    const int on = 1;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
        ::setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        // For this kind of socket the port field stands for the ICMP identifier. MatchesId is
        // false here, so matching does not rest on the value.
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
        if (kind != nullptr) *kind = SocketKind::kDatagram;
        error = 0;
        return std::make_unique<SocketTransport>(fd, false, ntohs(bound.sin_port));
    }
    fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
        // Only the kinds an answer can be: echo replies and the errors that quote a request.
        // The kernel then keeps every echo request of the host (our own on loopback among them)
        // and other traffic off this socket; the matching still passes over what is not ours.
        icmp_filter filter{};
        // A set bit in this filter blocks its type, hence the inversion: type 0 has its bit
        // cleared and passes, type 8 (echo request) keeps it set and is dropped. Source quench and
        // parameter problem pass too, but MatchMessage ignores them.
        filter.data =
            ~((1u << ICMP_ECHOREPLY) | (1u << ICMP_DEST_UNREACH) | (1u << ICMP_SOURCE_QUENCH) |
              (1u << ICMP_TIME_EXCEEDED) | (1u << ICMP_PARAMETERPROB));
        ::setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
        if (kind != nullptr) *kind = SocketKind::kRaw;
        error = 0;
        return std::make_unique<SocketTransport>(fd, true, NextRawIdentifier());
    }
    // This is the errno of the raw attempt; that of the datagram attempt has been overwritten.
    error = errno;
    return nullptr;
}

}  // namespace icmp
