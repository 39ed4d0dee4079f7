// Fault injection shared by the stand-in servers: what an injected fault does to the request it
// matches. Each server matches faults to its own requests (see its header).
#pragma once

namespace standins {

enum class FaultKind {
    None,
    CloseConnection,  // the request is read, not executed, and the connection is closed
    ShortReply,       // the request runs; half of its reply is sent, then the connection closes
    WrongHead,        // the request runs; the reply's first (length) word is wrong
    WrongKind,        // the request runs; the reply's kind word is changed
    Delay,            // the request runs after delay_ms milliseconds (cut short by Stop)
    ForceStatus       // the request does not run; the reply carries `status` in its status field
};

// The fault's name in request-log lines ("close", "short-reply", ...).
const char* FaultName(FaultKind kind);

}  // namespace standins
