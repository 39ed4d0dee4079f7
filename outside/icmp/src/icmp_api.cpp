// The three exports over EchoHandle: handles are the addresses of live EchoHandle objects,
// checked against the set of those this library made, so a stale or foreign handle is refused
// instead of followed.
#include <memory>
#include <mutex>
#include <unordered_set>

#include "icmp/echo_handle.h"
#include "icmp/icmp.h"
#include "platform/last_error.h"

namespace {

// Held for each lookup, insert and erase on the set below. It covers the set only, not the work
// done on a handle.
std::mutex g_handlesLock;
// A function-local static is built on first use, so the set exists even when a call comes from
// another file's static initialiser.
std::unordered_set<icmp::EchoHandle*>& Handles() {
    static std::unordered_set<icmp::EchoHandle*> handles;
    return handles;
}

// The cast reads nothing through the pointer and the set compares addresses alone, so any value a
// caller passes can be looked up.
icmp::EchoHandle* Live(HANDLE handle) {
    auto* echo = static_cast<icmp::EchoHandle*>(handle);
    std::lock_guard<std::mutex> guard(g_handlesLock);
    return Handles().count(echo) != 0 ? echo : nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HANDLE IcmpCreateFile() {
    try {
        int error = 0;
        std::unique_ptr<icmp::Transport> transport = icmp::OpenSocketTransport(error);
        if (!transport) {
            // Whatever errno the transport left in `error`, callers see this one code.
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        auto* echo = new icmp::EchoHandle(std::move(transport));
        std::lock_guard<std::mutex> guard(g_handlesLock);
        Handles().insert(echo);
        return echo;
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
}

__attribute__((visibility("default"))) BOOL IcmpCloseHandle(HANDLE IcmpHandle) {
    icmp::EchoHandle* echo = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_handlesLock);
        // Lookup and erase share one lock hold, so of two closes racing on the same handle just
        // one gets the pointer and the other returns FALSE.
        auto found = Handles().find(static_cast<icmp::EchoHandle*>(IcmpHandle));
        if (found != Handles().end()) {
            echo = *found;
            Handles().erase(found);
        }
    }
    if (echo == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete echo;
    return TRUE;
}

__attribute__((visibility("default"))) DWORD IcmpSendEcho(
    HANDLE IcmpHandle, IPAddr DestinationAddress, void* RequestData, WORD RequestSize,
    PIP_OPTION_INFORMATION RequestOptions, void* ReplyBuffer, DWORD ReplySize, DWORD Timeout) {
    icmp::EchoHandle* echo = Live(IcmpHandle);
    if (echo == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    try {
        DWORD error = 0;
        const DWORD replies =
            echo->SendEcho(DestinationAddress, RequestData, RequestSize, RequestOptions,
                           ReplyBuffer, ReplySize, Timeout, error);
        // The last error is written only when there is no reply; after a success GetLastError
        // still gives whatever was there before.
        if (replies == 0) SetLastError(error);
        return replies;
    } catch (...) {
        // An exception must not cross the C boundary, so it becomes zero replies with a general
        // failure.
        SetLastError(IP_GENERAL_FAILURE);
        return 0;
    }
}

}  // extern "C"
