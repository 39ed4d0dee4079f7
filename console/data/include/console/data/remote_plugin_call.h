// Remote plug-in calls: the task server that watches a device loads a plug-in there and calls one
// of its functions with a parameter block. The exchange runs over private queues on the data
// server: the request waits in a parameter queue ("<stamp>_p"), its name is announced on the task
// server's request queue ("QVX_RefreshInfo_<root id>", label "DYNPARAM"), and the reply comes on
// a return queue ("<stamp>_r"). The stamp is the local time with the process's request serial
// joined, so concurrent calls never share queues. Both private queues are deleted whatever the
// outcome. A call blocks its thread for up to the reply wait (15 minutes by default).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/values/variable_data.h"

// The record of CallRemotePluginFunction.
struct RemoteCallRecord {
    std::string entityId;
    std::string dllName;
    std::int32_t* length = nullptr;       // bytes of the parameter block
    vorn::VariableData* reply = nullptr;  // filled on success
    const char* unused = nullptr;
    std::string server;               // the data server
    const char* altServer = nullptr;  // with a suffix: the data server to use instead
    const char* suffix = nullptr;     // with an alternative server: joins both names
    // Set by another thread to give up the reply wait early (the call then fails); the wait
    // looks at it at least every kRemoteCallCancelSlice milliseconds. Null: no cancel.
    const std::atomic<bool>* cancel = nullptr;
};

// The record of CallRemotePluginFunctionEx.
struct RemoteCallRecordEx {
    std::string entityId;
    std::string dllName;
    std::int32_t* length = nullptr;
    vorn::VariableData* reply = nullptr;
    const char* unused = nullptr;
    std::string server;
    std::int32_t* moreReplies = nullptr;  // 1 after a "DYNPARAM" reply, 0 after "DYNEND"
    const char* altServer = nullptr;
    const char* suffix = nullptr;  // with an alternative server: joins the stamp only
};

// The request block's room for the three texts "retqueue=", "RUN_DLL=", "RUN_FUNC=".
constexpr std::size_t kRemoteCallHeaderSize = 300;
// How often a cancellable reply wait looks at its cancel flag, in milliseconds.
constexpr unsigned int kRemoteCallCancelSlice = 100;
// The longest request queue name.
constexpr std::size_t kMaxRefreshQueueName = 63;

// True when a reply arrived (copied into call.reply). False leaves the reply unchanged: a header
// over 300 bytes or a request queue name over 63 characters (no queue is made), a queue that
// does not open, a failed push, or no reply within the wait.
bool CallRemotePluginFunction(RemoteCallRecord& call, const std::string& function,
                              const std::uint8_t* parameters);
// The same; with an alternative server and a suffix both given, the suffix joins the stamp and
// the request queue keeps its plain name.
bool CallRemotePluginFunctionEx(RemoteCallRecordEx& call, const std::string& function,
                                const std::uint8_t* parameters);

// Opens the return queue (an existing one) and pops one message within the reply wait; true with
// the message (and its label) copied out.
bool PopRemoteCallReply(const std::string& queue, const char* unused, const std::string& server,
                        vorn::VariableData& reply);
bool PopRemoteCallReplyText(const std::string& queue, const char* unused, const std::string& server,
                            std::string& label, vorn::VariableData& reply);

// The request block: "retqueue=<q>", "RUN_DLL=<dll>", "RUN_FUNC=<function>", each with its NUL,
// then the parameter bytes, in a zeroed block of length + 300 bytes. False when the texts need
// more than 300 bytes.
bool BuildRemoteCallRequest(const std::string& returnQueue, const std::string& dll,
                            const std::string& function, const std::uint8_t* parameters,
                            std::int32_t length, std::string& block);

// The reply wait in milliseconds (900000 unless changed; tests shorten it).
void SetRemoteCallWait(unsigned int milliseconds);
unsigned int GetRemoteCallWait();
