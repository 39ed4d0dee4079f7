// ICMP: the echo functions the console's ping and trace route call, exported by libICMP.so
// (loaded by the name "ICMP.DLL"). Names, records and status codes are those the callers were
// written against; addresses are IPv4 in network byte order.
//
// A handle owns one ICMP socket: an ICMP datagram socket when the kernel admits the process
// (net.ipv4.ping_group_range), else a raw ICMP socket (root or CAP_NET_RAW); IcmpCreateFile
// fails (INVALID_HANDLE_VALUE, last error ERROR_ACCESS_DENIED) when neither can be had.
//
// IcmpSendEcho sends one echo request (its own identifier and a new sequence number per
// request, the TTL and type of service of the options) and waits at most `Timeout` ms for the
// answer to it: an echo reply, or a time-exceeded or unreachable message that quotes the
// request. Other ICMP traffic (other programs' echoes, our own request seen on loopback) is
// passed over. The reply buffer receives one ICMP_ECHO_REPLY, then the echoed data (Data points
// there); it must hold sizeof(ICMP_ECHO_REPLY) + RequestSize + 8 bytes. The result is the number
// of replies stored, 1 or 0; with 0 the last error (GetLastError) says why: IP_REQ_TIMED_OUT,
// IP_BUF_TOO_SMALL, ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER or IP_GENERAL_FAILURE.
//
// A handle is used by one thread at a time.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

using IPAddr = std::uint32_t;

struct IP_OPTION_INFORMATION {
    std::uint8_t Ttl;
    std::uint8_t Tos;
    std::uint8_t Flags;
    std::uint8_t OptionsSize;
    std::uint8_t* OptionsData;
};
using PIP_OPTION_INFORMATION = IP_OPTION_INFORMATION*;

struct ICMP_ECHO_REPLY {
    IPAddr Address;
    ULONG Status;
    ULONG RoundTripTime;
    USHORT DataSize;
    USHORT Reserved;
    void* Data;
    IP_OPTION_INFORMATION Options;
};
using PICMP_ECHO_REPLY = ICMP_ECHO_REPLY*;

// Status codes of ICMP_ECHO_REPLY and last errors of IcmpSendEcho.
constexpr ULONG IP_SUCCESS = 0;
constexpr ULONG IP_STATUS_BASE = 11000;
constexpr ULONG IP_BUF_TOO_SMALL = 11001;
constexpr ULONG IP_DEST_NET_UNREACHABLE = 11002;
constexpr ULONG IP_DEST_HOST_UNREACHABLE = 11003;
constexpr ULONG IP_DEST_PROT_UNREACHABLE = 11004;
constexpr ULONG IP_DEST_PORT_UNREACHABLE = 11005;
constexpr ULONG IP_NO_RESOURCES = 11006;
constexpr ULONG IP_BAD_OPTION = 11007;
constexpr ULONG IP_HW_ERROR = 11008;
constexpr ULONG IP_PACKET_TOO_BIG = 11009;
constexpr ULONG IP_REQ_TIMED_OUT = 11010;
constexpr ULONG IP_BAD_REQ = 11011;
constexpr ULONG IP_BAD_ROUTE = 11012;
constexpr ULONG IP_TTL_EXPIRED_TRANSIT = 11013;
constexpr ULONG IP_TTL_EXPIRED_REASSEM = 11014;
constexpr ULONG IP_PARAM_PROBLEM = 11015;
constexpr ULONG IP_SOURCE_QUENCH = 11016;
constexpr ULONG IP_OPTION_TOO_BIG = 11017;
constexpr ULONG IP_BAD_DESTINATION = 11018;
constexpr ULONG IP_GENERAL_FAILURE = 11050;

extern "C" {

HANDLE IcmpCreateFile();
BOOL IcmpCloseHandle(HANDLE IcmpHandle);
DWORD IcmpSendEcho(HANDLE IcmpHandle, IPAddr DestinationAddress, void* RequestData,
                   WORD RequestSize, PIP_OPTION_INFORMATION RequestOptions, void* ReplyBuffer,
                   DWORD ReplySize, DWORD Timeout);

}  // extern "C"

// The function types a caller that loads the library looks up.
using IcmpCreateFileFunction = HANDLE (*)();
using IcmpCloseHandleFunction = BOOL (*)(HANDLE);
using IcmpSendEchoFunction = DWORD (*)(HANDLE, IPAddr, void*, WORD, PIP_OPTION_INFORMATION, void*,
                                       DWORD, DWORD);
