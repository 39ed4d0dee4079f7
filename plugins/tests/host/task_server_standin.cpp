/*
 * Answers remote plug-in calls in process: one thread per request queue pops announcements, and
 * each announcement names a second queue that holds the call's parameter block. That block is cut
 * into three leading texts and name=value pairs, recorded for the test, and answered from the
 * stored replies on the queue that the first text names. The threads share the list of calls under
 * one mutex, while the stop, hold and drop switches are atomics.
 */
#include "task_server_standin.h"

#include <chrono>
#include <cstring>
#include <list>

#include "datalane/datalane.h"
#include "task_server_verbs.h"

namespace plugins_test {

namespace {

constexpr unsigned kServeSlice = 100;  // ms a serving pop waits before it looks at stop

}  // namespace

std::string ChooseStoredReply(const std::string& server, const std::string& dll,
                              const std::string& function,
                              const std::map<std::string, std::string>& parameters) {
    const standins::web::StoredReply stored =
        standins::web::FindStoredReply(server, dll, function, parameters);
    return stored.found ? stored.reply : std::string("error=no such function");
}

vorn::VariableData StoredAnswer(const std::string& server, const std::string& dll,
                                const std::string& function,
                                const std::map<std::string, std::string>& parameters) {
    const standins::web::StoredReply stored =
        standins::web::FindStoredReply(server, dll, function, parameters);
    vorn::VariableData answer;
    // The form is looked at before the block flag, so a reply stored with both goes out as lines.
    if (!stored.found) {
        answer.SetString("error=no such function");
    } else if (stored.form == standins::web::StoredReplyForm::kLines) {
        const std::string lines = standins::web::StoredReplyLines(stored.reply);
        answer.SetBinary(lines.data(), static_cast<int>(lines.size()), true);
    } else if (stored.block) {
        answer.SetBinary(stored.reply.data(), static_cast<int>(stored.reply.size()), true);
    } else {
        answer.SetString(stored.reply.c_str());
    }
    return answer;
}

TaskServerStandIn::TaskServerStandIn(std::string server, std::vector<std::string> requestQueues)
    : server_(std::move(server)) {
    for (const std::string& queue : requestQueues) {
        void* handle = reinterpret_cast<void*>(-1);
        // Opened here and not only in the thread: Serve returns for good when its own open fails,
        // so the queue has to exist before the thread starts.
        OpenMQ(server_, queue, "", handle, 2, 4);  // made when missing
        CloseZQHandle(handle);
        threads_.emplace_back([this, queue] { Serve(queue); });
    }
}

TaskServerStandIn::~TaskServerStandIn() {
    // Each thread sees the flag once its current pop ends; one inside Answer may first wait up to
    // 5000 ms for its parameter block. A held reply is let go by the flag too.
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
}

std::vector<TaskServerCall> TaskServerStandIn::Calls() {
    std::lock_guard<std::mutex> g(lock_);
    return calls_;
}

bool TaskServerStandIn::WaitForCalls(std::size_t n, int milliseconds) {
    std::unique_lock<std::mutex> g(lock_);
    // Counts from construction on, dropped calls included, since calls_ is never emptied: after
    // two calls, waiting for one more takes n = 3.
    return changed_.wait_for(g, std::chrono::milliseconds(milliseconds),
                             [&] { return calls_.size() >= n; });
}

void TaskServerStandIn::Serve(const std::string& queue) {
    void* handle = reinterpret_cast<void*>(-1);
    if (OpenMQ(server_, queue, "", handle, 1, 4) != 1) return;
    while (!stop_.load()) {
        vorn::VariableData value;
        std::string label;
        std::int64_t time = 0;
        if (PopMQMessage(handle, value, label, time, kServeSlice) != 1) continue;
        // Answered on this thread, so a held reply also keeps the later requests of the same queue
        // unread.
        if (label == "DYNPARAM" && value.GetType() == vorn::VariableData::kString)
            Answer(queue, value.GetString());
    }
    CloseZQHandle(handle);
}

void TaskServerStandIn::Answer(const std::string& queue, const std::string& parameterQueue) {
    void* par = reinterpret_cast<void*>(-1);
    vorn::VariableData block;
    std::string label;
    std::int64_t time = 0;
    const bool read = OpenMQ(server_, parameterQueue, "", par, 1, 4) == 1 &&
                      PopMQMessage(par, block, label, time, 5000) == 1 && label == "PARAMS" &&
                      block.GetType() == vorn::VariableData::kBinary;
    CloseZQHandle(par);
    if (!read) return;
    const char* bytes = reinterpret_cast<const char*>(block.GetBinaryData());
    const std::size_t size = static_cast<std::size_t>(block.GetBinaryLength());
    std::string texts[3];
    std::size_t at = 0;
    // Each text ends at a zero byte. With "retqueue=R", "RUN_DLL=a.dll" and "RUN_FUNC=F" the ends
    // are 10, 24 and 35, and the parameters start at 36.
    for (std::string& t : texts) {
        const std::size_t end = std::string(bytes, size).find('\0', at);
        if (end == std::string::npos) return;
        t.assign(bytes + at, end - at);
        at = end + 1;
    }
    TaskServerCall call;
    call.requestQueue = queue;
    const std::string returnQueue = texts[0].substr(std::strlen("retqueue="));
    call.dll = texts[1].substr(std::strlen("RUN_DLL="));
    call.function = texts[2].substr(std::strlen("RUN_FUNC="));
    call.block.assign(bytes + at, size - at);
    call.total = size;
    // An empty text or a missing zero byte ends the list. The first '=' splits, so "a=b=c" gives a
    // the value "b=c"; a repeated name keeps its last value.
    for (std::size_t p = at; p < size;) {
        const std::size_t end = std::string(bytes, size).find('\0', p);
        if (end == std::string::npos || end == p) break;
        const std::string entry(bytes + p, end - p);
        const std::size_t eq = entry.find('=');
        if (eq != std::string::npos) call.parameters[entry.substr(0, eq)] = entry.substr(eq + 1);
        p = end + 1;
    }
    bool dropped = false;
    {
        std::lock_guard<std::mutex> g(lock_);
        calls_.push_back(call);
        // Taken down under the lock so that two serving threads cannot spend the same drop; the
        // call is already recorded.
        int left = drop_.load();
        if (left > 0) {
            drop_.store(left - 1);
            dropped = true;
        }
    }
    changed_.notify_all();
    if (dropped) return;
    // Chosen before the hold, so a stored reply changed while held does not alter this answer.
    vorn::VariableData answer = StoredAnswer(server_, call.dll, call.function, call.parameters);
    while (hold_.load() && !stop_.load()) {
        std::unique_lock<std::mutex> g(lock_);
        // The destructor does not notify, so the time limit is what lets a held thread see stop_.
        changed_.wait_for(g, std::chrono::milliseconds(kServeSlice));
    }
    void* ret = reinterpret_cast<void*>(-1);
    if (OpenMQ(server_, returnQueue, "", ret, 1, 4) == 1) PushMQMessage(ret, answer, "DYNEND", 1);
    CloseZQHandle(ret);
}

}  // namespace plugins_test
