#include "console/data/remote_plugin_call.h"

#include <atomic>
#include <cstring>

#include "console/data/console_helpers.h"
#include "console/data/request_serial.h"
#include "datalane/datalane.h"

namespace {

std::atomic<unsigned int> g_replyWait{900000};

// The data server's answer to a pop whose wait ran out.
constexpr int kQueueWaitTimedOut = 236;

struct Queue {
    void* handle = reinterpret_cast<void*>(-1);
    ~Queue() { CloseZQHandle(handle); }
};

// Everything one call needs, whichever of the two records it came from.
struct CallPlan {
    std::string server;
    std::string requestQueue;
    std::string stamp;
};

// Pops one reply within the wait; with a cancel flag in slices, giving up once it is set.
bool PopReply(const std::string& queue, const std::string& server, const std::atomic<bool>* cancel,
              std::string& label, vorn::VariableData& reply) {
    if (cancel == nullptr) return PopRemoteCallReplyText(queue, nullptr, server, label, reply);
    Queue q;
    if (OpenMQ(server, queue, "", q.handle, 1, 4) != 1) return false;
    unsigned int left = g_replyWait.load();
    while (!cancel->load()) {
        const unsigned int slice = left < kRemoteCallCancelSlice ? left : kRemoteCallCancelSlice;
        vorn::VariableData message;
        std::string got;
        std::int64_t time = 0;
        const int status = PopMQMessage(q.handle, message, got, time, slice);
        if (status == 1) {
            reply = message;
            label = got;
            return true;
        }
        // Only the server's time-out means "nothing yet"; anything else ends the wait.
        if (status != kQueueWaitTimedOut) return false;
        left -= slice;
        if (left == 0) break;
    }
    return false;
}

bool Run(const CallPlan& plan, const std::string& dll, const std::string& function,
         const std::int32_t* length, const std::uint8_t* parameters,
         const std::atomic<bool>* cancel, std::string& label, vorn::VariableData& reply) {
    if (plan.requestQueue.size() > kMaxRefreshQueueName) return false;
    const std::int32_t n = length ? *length : 0;
    if (n < 0 || (n > 0 && !parameters)) return false;
    const std::string parameterQueue = plan.stamp + "_p";
    const std::string returnQueue = plan.stamp + "_r";
    std::string block;
    if (!BuildRemoteCallRequest(returnQueue, dll, function, parameters, n, block)) return false;

    Queue ret, par, req;
    if (OpenMQ(plan.server, returnQueue, "", ret.handle, 2, 4) != 1) return false;
    if (OpenMQ(plan.server, parameterQueue, "", par.handle, 2, 4) != 1) {
        DeleteMQ(ret.handle);
        return false;
    }
    bool ok = false;
    if (OpenMQ(plan.server, plan.requestQueue, "", req.handle, 1, 4) == 1) {
        vorn::VariableData request;
        request.SetBinary(block.data(), static_cast<int>(block.size()), true);
        if (PushMQMessage(par.handle, request, "PARAMS", 1) == 1 &&
            PushMQMessage(req.handle, vorn::VariableData(parameterQueue.c_str()), "DYNPARAM", 1) ==
                1) {
            ok = PopReply(returnQueue, plan.server, cancel, label, reply);
        }
    }
    DeleteMQ(par.handle);
    DeleteMQ(ret.handle);
    return ok;
}

bool Given(const char* text) { return text && *text; }

// The record's data server and queues; with both an alternative server and a suffix, that server
// and the stamp joined by the suffix (the plain call's request queue too, `withLabel` calls keep
// theirs).
template <class Record>
CallPlan PlanFor(const Record& call, bool withLabel) {
    CallPlan plan;
    plan.server = call.server;
    plan.requestQueue = MakeRefreshInfoQueueName(call.entityId);
    plan.stamp = MakeUniqueStamp(MakeTimeStampName());
    if (Given(call.altServer) && Given(call.suffix)) {
        plan.server = call.altServer;
        plan.stamp += call.suffix;
        if (!withLabel) plan.requestQueue += std::string("_") + call.suffix;
    }
    return plan;
}

inline const std::atomic<bool>* CancelOf(const RemoteCallRecord& call) { return call.cancel; }
inline const std::atomic<bool>* CancelOf(const RemoteCallRecordEx&) { return nullptr; }

// One call of either record: the reply goes to the record only on success; `label` is the reply's
// label when `withLabel`.
template <class Record>
bool Call(Record& call, const std::string& function, const std::uint8_t* parameters, bool withLabel,
          std::string& label) {
    if (!call.reply) return false;
    vorn::VariableData reply;
    if (!Run(PlanFor(call, withLabel), call.dllName, function, call.length, parameters,
             CancelOf(call), label, reply))
        return false;
    *call.reply = reply;
    return true;
}

}  // namespace

bool BuildRemoteCallRequest(const std::string& returnQueue, const std::string& dll,
                            const std::string& function, const std::uint8_t* parameters,
                            std::int32_t length, std::string& block) {
    std::string head;
    head += "retqueue=" + returnQueue;
    head += '\0';
    head += "RUN_DLL=" + dll;
    head += '\0';
    head += "RUN_FUNC=" + function;
    head += '\0';
    if (head.size() > kRemoteCallHeaderSize || length < 0) return false;
    block.assign(static_cast<std::size_t>(length) + kRemoteCallHeaderSize, '\0');
    std::memcpy(block.data(), head.data(), head.size());
    if (length > 0) std::memcpy(block.data() + head.size(), parameters, length);
    return true;
}

bool CallRemotePluginFunction(RemoteCallRecord& call, const std::string& function,
                              const std::uint8_t* parameters) {
    std::string label;
    return Call(call, function, parameters, false, label);
}

bool CallRemotePluginFunctionEx(RemoteCallRecordEx& call, const std::string& function,
                                const std::uint8_t* parameters) {
    std::string label;
    if (!Call(call, function, parameters, true, label)) return false;
    if (call.moreReplies) {
        if (label == "DYNPARAM") *call.moreReplies = 1;
        if (label == "DYNEND") *call.moreReplies = 0;
    }
    return true;
}

bool PopRemoteCallReplyText(const std::string& queue, const char*, const std::string& server,
                            std::string& label, vorn::VariableData& reply) {
    Queue q;
    if (OpenMQ(server, queue, "", q.handle, 1, 4) != 1) return false;
    vorn::VariableData message;
    std::string got;
    std::int64_t time = 0;
    if (PopMQMessage(q.handle, message, got, time, g_replyWait.load()) != 1) return false;
    reply = message;
    label = got;
    return true;
}

bool PopRemoteCallReply(const std::string& queue, const char* unused, const std::string& server,
                        vorn::VariableData& reply) {
    std::string label;
    return PopRemoteCallReplyText(queue, unused, server, label, reply);
}

void SetRemoteCallWait(unsigned int milliseconds) { g_replyWait.store(milliseconds); }

unsigned int GetRemoteCallWait() { return g_replyWait.load(); }
