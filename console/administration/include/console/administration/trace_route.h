// CTraceRoute: the trace-route engine. Trace probes the host hop by hop with a rising IP
// time-to-live (hops 1 to 30, up to three echo probes each) and tells its overrides of every
// answered probe (OnProbe) and of every hop (OnHop); either may cancel. The ICMP functions are
// looked up once per process (LoadIcmpLibrary).
//
// A probe counts as answered when exactly one reply came back, whatever its status: a router's
// time-exceeded answer gives the router's address. The trace ends after the hop whose address
// is the destination, or after hop 30, both as a success.
//
// Runs on the caller's (worker) thread; one engine per trace.
#pragma once

#include <cstdint>
#include <string>

#include "console/administration/icmp_functions.h"
#include "icmp/icmp.h"

// One probe: error 0 when answered (else the system's error code), the answering address
// (network byte order) and the round trip in milliseconds.
struct TraceProbeReply {
    DWORD error = 0;
    IPAddr address = 0;
    DWORD roundTrip = 0;
};

// One hop: error 0 when all its probes were answered, the address of its last answered probe
// (0 when none), and the minimum, average (the sum over three) and maximum round trips.
struct CHostTraceMultiReply {
    DWORD error = 0;
    IPAddr address = 0;
    DWORD minimum = 0;
    DWORD average = 0;
    DWORD maximum = 0;
};

class CTraceRoute {
public:
    static constexpr int kMaxHops = 30;
    static constexpr int kProbesPerHop = 3;
    static constexpr int kProbeBytes = 32;
    // The reply record as this platform lays it out, the echoed probe and 8 bytes more.
    static constexpr int kProbeReplyBytes =
        static_cast<int>(sizeof(ICMP_ECHO_REPLY)) + kProbeBytes + 8;
    static constexpr DWORD kProbeTimeoutMs = 10000;

    virtual ~CTraceRoute() = default;
    // Probe `probe` (1 to 3) was answered; false cancels the trace.
    virtual bool OnProbe(int probe, const TraceProbeReply& reply) = 0;
    // Hop `hop` is done; false cancels the trace.
    virtual bool OnHop(int hop, const CHostTraceMultiReply& reply) = 0;

    // 1 when the trace ended normally, 0 when the library, the host or a handle failed or an
    // override cancelled (the last error then ERROR_CANCELLED).
    int Trace(const std::string& host);

    // One echo probe to `destination` with `ttl`: 0 only when no ICMP handle could be opened;
    // otherwise the probe record is filled and the result is 1.
    static int SendTtlEcho(const IcmpFunctions& icmp, IPAddr destination, TraceProbeReply& reply,
                           int ttl);
};
