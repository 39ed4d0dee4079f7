// EchoHandle: what an ICMP handle is behind IcmpCreateFile: a transport, the handle's next
// sequence number and the clock its round trips and waits are measured with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "icmp/icmp.h"
#include "icmp/icmp_transport.h"

namespace icmp {

// Milliseconds of a steady clock.
using Clock = std::function<std::uint64_t()>;

// The reply buffer IcmpSendEcho needs for a request of `requestSize` bytes.
constexpr DWORD ReplyBufferSize(WORD requestSize) {
    return static_cast<DWORD>(sizeof(ICMP_ECHO_REPLY)) + requestSize + 8;
}

class EchoHandle {
public:
    // `clock` empty: the steady clock.
    explicit EchoHandle(std::unique_ptr<Transport> transport, Clock clock = {});

    // IcmpSendEcho's work (icmp.h): the number of replies stored, and `lastError` set when 0.
    DWORD SendEcho(IPAddr destination, const void* data, WORD size,
                   const IP_OPTION_INFORMATION* options, void* reply, DWORD replySize,
                   DWORD timeoutMs, DWORD& lastError);

    Transport& GetTransport() { return *m_transport; }

private:
    std::unique_ptr<Transport> m_transport;
    Clock m_clock;
    std::uint16_t m_sequence = 0;
};

}  // namespace icmp
