#include "console/administration/trace_route.h"

#include <cstring>
#include <vector>

#include "platform/last_error.h"

int CTraceRoute::SendTtlEcho(const IcmpFunctions& icmp, IPAddr destination, TraceProbeReply& reply,
                             int ttl) {
    HANDLE handle = icmp.create();
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return 0;
    IP_OPTION_INFORMATION options{};
    options.Ttl = static_cast<std::uint8_t>(ttl);
    std::vector<unsigned char> request(kProbeBytes, 0x45);
    std::vector<unsigned char> buffer(kProbeReplyBytes, 0);
    const DWORD replies = icmp.send(handle, destination, request.data(), kProbeBytes, &options,
                                    buffer.data(), kProbeReplyBytes, kProbeTimeoutMs);
    if (replies == 1) {
        ICMP_ECHO_REPLY answer{};
        std::memcpy(&answer, buffer.data(), sizeof answer);
        reply.error = 0;
        reply.address = answer.Address;
        reply.roundTrip = answer.RoundTripTime;
    } else {
        reply.error = ::GetLastError();
        if (reply.error == 0) reply.error = IP_REQ_TIMED_OUT;
    }
    icmp.close(handle);
    return 1;
}

int CTraceRoute::Trace(const std::string& host) {
    IcmpFunctions icmp;
    if (!LoadIcmpLibrary(icmp)) return 0;
    IPAddr destination = 0;
    std::string dotted;
    if (!ResolveIPv4(host, destination, dotted)) return 0;
    for (int hop = 1; hop <= kMaxHops; ++hop) {
        CHostTraceMultiReply result;
        result.minimum = 0xFFFFFFFF;
        DWORD sum = 0;
        for (int probe = 1; probe <= kProbesPerHop; ++probe) {
            TraceProbeReply reply;
            if (SendTtlEcho(icmp, destination, reply, hop) == 0) return 0;
            if (reply.error != 0) {
                result.error = reply.error;
                break;
            }
            result.address = reply.address;
            sum += reply.roundTrip;
            if (reply.roundTrip < result.minimum) result.minimum = reply.roundTrip;
            if (reply.roundTrip > result.maximum) result.maximum = reply.roundTrip;
            if (!OnProbe(probe, reply)) {
                ::SetLastError(ERROR_CANCELLED);
                return 0;
            }
        }
        if (result.error != 0) {
            result.minimum = result.average = result.maximum = 0;
        } else {
            result.average = sum / kProbesPerHop;
        }
        if (!OnHop(hop, result)) {
            ::SetLastError(ERROR_CANCELLED);
            return 0;
        }
        if (result.address == destination) return 1;
    }
    return 1;
}
