// Where an ICMP handle's packets go: a socket of the kernel, or what a test scripts. A transport
// belongs to one handle and is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "icmp/icmp_packet.h"

namespace icmp {

class Transport {
public:
    virtual ~Transport() = default;
    // Sends `packet` (an ICMP message) to `destination` (network order) with that TTL and type
    // of service; 0 when sent, else an errno value.
    virtual int Send(std::uint32_t destination, std::span<const std::uint8_t> packet, int ttl,
                     int tos) = 0;
    // Waits at most `timeoutMs` for the next datagram; false when none came in time (or the
    // socket failed).
    virtual bool Receive(Datagram& out, int timeoutMs) = 0;
    // The identifier requests carry, and whether answers must be matched by it (a datagram
    // socket's kernel sets its own and passes on only what answers it).
    virtual std::uint16_t Identifier() const = 0;
    virtual bool MatchesId() const = 0;
};

// How an opened socket came to be.
enum class SocketKind { kDatagram, kRaw };

// An ICMP datagram socket when the kernel admits the process, else a raw ICMP socket; null,
// with `error` the errno of the last attempt, when neither opens. `kind` says which one.
std::unique_ptr<Transport> OpenSocketTransport(int& error, SocketKind* kind = nullptr);

}  // namespace icmp
