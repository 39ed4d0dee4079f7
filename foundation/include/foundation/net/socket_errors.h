// Socket error codes. The socket layer reports failures with the WinSock numbers that its
// callers compare (would-block, reset, time-out ...); on Linux the errno of the failed call is
// mapped onto them here, in one place.
#pragma once

namespace vorn {

constexpr int kWsaInterrupted = 10004;      // WSAEINTR
constexpr int kWsaBadHandle = 10009;        // WSAEBADF
constexpr int kWsaAccess = 10013;           // WSAEACCES
constexpr int kWsaFault = 10014;            // WSAEFAULT
constexpr int kWsaInvalid = 10022;          // WSAEINVAL
constexpr int kWsaTooManyOpen = 10024;      // WSAEMFILE
constexpr int kWsaWouldBlock = 10035;       // WSAEWOULDBLOCK
constexpr int kWsaInProgress = 10036;       // WSAEINPROGRESS
constexpr int kWsaAlready = 10037;          // WSAEALREADY
constexpr int kWsaNotSocket = 10038;        // WSAENOTSOCK
constexpr int kWsaMessageSize = 10040;      // WSAEMSGSIZE
constexpr int kWsaNoProtocol = 10043;       // WSAEPROTONOSUPPORT
constexpr int kWsaNoFamily = 10047;         // WSAEAFNOSUPPORT
constexpr int kWsaAddressInUse = 10048;     // WSAEADDRINUSE
constexpr int kWsaAddressNotAvail = 10049;  // WSAEADDRNOTAVAIL
constexpr int kWsaNetDown = 10050;          // WSAENETDOWN
constexpr int kWsaNetUnreachable = 10051;   // WSAENETUNREACH
constexpr int kWsaConnAborted = 10053;      // WSAECONNABORTED
constexpr int kWsaConnReset = 10054;        // WSAECONNRESET
constexpr int kWsaNoBuffers = 10055;        // WSAENOBUFS
constexpr int kWsaIsConnected = 10056;      // WSAEISCONN
constexpr int kWsaNotConnected = 10057;     // WSAENOTCONN
constexpr int kWsaShutdown = 10058;         // WSAESHUTDOWN
constexpr int kWsaTimedOut = 10060;         // WSAETIMEDOUT
constexpr int kWsaConnRefused = 10061;      // WSAECONNREFUSED
constexpr int kWsaHostUnreachable = 10065;  // WSAEHOSTUNREACH

// Maps an errno value to its WinSock number. EAGAIN is would-block; EPIPE is reported as a
// reset, since both mean the peer has dropped the connection. Unknown values pass through.
int WsaCodeFromErrno(int err);

// The WinSock number of the calling thread's last failed socket call (errno, mapped).
int WSAGetLastError();

// True for the errors after which a socket operation is simply repeated (would-block, EINTR).
bool IsRetryableSocketError(int err);

}  // namespace vorn
