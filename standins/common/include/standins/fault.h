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
    ForceStatus,      // the request does not run; the reply carries `status` in its status field
    // The web service's own (see standins/web_service.h):
    LongHead,       // a stream head over the 199 bytes a client allows
    OldVersion,     // a stream head announcing version 1.4
    HugeChunk,      // a stream chunk announced over 1 MiB
    NoEndMarker,    // the stream ends without its end marker and the connection closes
    ScriptedReply,  // the request does not run; `reply` is the answer
    HttpError,      // an HTTP page answers 500
    CutBody,        // an HTTP page sends half its body, then closes
    BadXml          // an HTTP page answers with XML that does not parse
};

// The fault's name in request-log lines ("close", "short-reply", ...).
const char* FaultName(FaultKind kind);

}  // namespace standins
