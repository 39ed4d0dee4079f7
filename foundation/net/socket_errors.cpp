#include "foundation/net/socket_errors.h"

#include <cerrno>

namespace vorn {

int WsaCodeFromErrno(int err) {
    switch (err) {
        case 0:
            return 0;
        case EINTR:
            return kWsaInterrupted;
        case EBADF:
            return kWsaBadHandle;
        case EACCES:
        case EPERM:
            return kWsaAccess;
        case EFAULT:
            return kWsaFault;
        case EINVAL:
            return kWsaInvalid;
        case EMFILE:
        case ENFILE:
            return kWsaTooManyOpen;
#if EAGAIN != EWOULDBLOCK
        case EAGAIN:
#endif
        case EWOULDBLOCK:
            return kWsaWouldBlock;
        case EINPROGRESS:
            return kWsaInProgress;
        case EALREADY:
            return kWsaAlready;
        case ENOTSOCK:
            return kWsaNotSocket;
        case EMSGSIZE:
            return kWsaMessageSize;
        case EPROTONOSUPPORT:
            return kWsaNoProtocol;
        case EAFNOSUPPORT:
            return kWsaNoFamily;
        case EADDRINUSE:
            return kWsaAddressInUse;
        case EADDRNOTAVAIL:
            return kWsaAddressNotAvail;
        case ENETDOWN:
            return kWsaNetDown;
        case ENETUNREACH:
            return kWsaNetUnreachable;
        case ECONNABORTED:
            return kWsaConnAborted;
        case ECONNRESET:
        case EPIPE:
            return kWsaConnReset;
        case ENOBUFS:
        case ENOMEM:
            return kWsaNoBuffers;
        case EISCONN:
            return kWsaIsConnected;
        case ENOTCONN:
            return kWsaNotConnected;
        case ESHUTDOWN:
            return kWsaShutdown;
        case ETIMEDOUT:
            return kWsaTimedOut;
        case ECONNREFUSED:
            return kWsaConnRefused;
        case EHOSTUNREACH:
            return kWsaHostUnreachable;
        default:
            return err;
    }
}

int WSAGetLastError() { return WsaCodeFromErrno(errno); }

bool IsRetryableSocketError(int err) { return err == kWsaWouldBlock || err == kWsaInterrupted; }

}  // namespace vorn
