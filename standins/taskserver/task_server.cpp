#include "standins/task_server.h"

#include <chrono>
#include <list>

#include "datalane/datalane.h"
#include "monitor_refresh.h"
#include "standins/task_server_requests.h"
#include "task_server_verbs.h"

namespace standins {

namespace {

constexpr unsigned kParameterWaitMs = 5000;  // the caller pushes PARAMS before DYNPARAM

struct QueueHandle {
    ~QueueHandle() { CloseZQHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

// The sub-keys of main key `main` at `path`, in the store's order; none when it is missing.
std::vector<std::string> SubKeysOf(const std::string& host, const std::string& main,
                                   const std::string& path) {
    std::vector<std::string> found;
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::string> names;
    if (OpenKey(host, main, path, key, 8) == 1 && SelectSubKeys(key, names) == 1)
        found.assign(names.begin(), names.end());
    CloseCTHandle(key);
    return found;
}

// The bytes of a text or binary message: a text up to its end, a binary value whole.
std::string MessageBytes(const vorn::VariableData& message) {
    if (message.GetType() == vorn::VariableData::kString)
        return message.GetString() ? message.GetString() : "";
    if (message.GetType() == vorn::VariableData::kBinary && message.GetBinaryLength() > 0)
        return std::string(reinterpret_cast<const char*>(message.GetBinaryData()),
                           static_cast<std::size_t>(message.GetBinaryLength()));
    return {};
}

// Pushes to a queue that the asking side made; open flags 0 never make a queue that it has
// deleted meanwhile.
bool PushTo(const std::string& host, const std::string& queue, const vorn::VariableData& message,
            const std::string& label) {
    QueueHandle q;
    return OpenMQ(host, queue, "", q.handle, 0, 4) == 1 &&
           PushMQMessage(q.handle, message, label, 1) == 1;
}

}  // namespace

TaskServer::TaskServer(TaskServerOptions options) : options_(std::move(options)) {}

TaskServer::~TaskServer() { Stop(); }

bool TaskServer::Start(std::string* error) {
    Stop();
    SetServerPort(options_.data_port);
    std::vector<std::string> tops = options_.top_groups.empty()
                                        ? SubKeysOf(options_.data_host, "ZQSE", "")
                                        : options_.top_groups;
    const std::vector<std::string> routes = options_.task_servers.empty()
                                                ? SubKeysOf(options_.data_host, "HQU", "TS")
                                                : options_.task_servers;
    std::vector<std::pair<std::string, bool>> serve;
    for (const std::string& top : tops) serve.emplace_back("QVX_RefreshInfo_" + top, false);
    for (const std::string& top : tops)
        for (const std::string& route : routes)
            serve.emplace_back("QVX_RefreshInfo_" + top + "_" + route, false);
    for (const std::string& top : tops) serve.emplace_back("VEVID-ConfigTrack_" + top, true);
    {
        std::lock_guard<std::mutex> g(lock_);
        queues_.clear();
        handled_ = 0;
        tracked_.clear();
        turns_.clear();
    }
    stop_.store(false);
    std::vector<std::string> made;
    for (const auto& [queue, track] : serve) {
        QueueHandle q;
        if (OpenMQ(options_.data_host, queue, "", q.handle, 2, 4) != 1) continue;
        made.push_back(queue);
        threads_.emplace_back([this, name = queue, isTrack = track] { Serve(name, isTrack); });
    }
    {
        std::lock_guard<std::mutex> g(lock_);
        queues_ = made;
    }
    if (made.empty()) {
        if (error != nullptr)
            *error = tops.empty() ? "no top group in ZQSE" : "the queues cannot be made";
        return false;
    }
    return true;
}

void TaskServer::Stop() {
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

std::vector<std::string> TaskServer::queues() const {
    std::lock_guard<std::mutex> g(lock_);
    return queues_;
}

int TaskServer::TrackCount(const std::string& label, const std::string& id) const {
    std::lock_guard<std::mutex> g(lock_);
    auto it = tracked_.find({label, id});
    return it == tracked_.end() ? 0 : it->second;
}

bool TaskServer::WaitForHandled(std::size_t n, int milliseconds) {
    std::unique_lock<std::mutex> g(lock_);
    return changed_.wait_for(g, std::chrono::milliseconds(milliseconds),
                             [&] { return handled_ >= n; });
}

void TaskServer::Serve(std::string queue, bool track) {
    QueueHandle q;
    if (OpenMQ(options_.data_host, queue, "", q.handle, 1, 4) != 1) return;
    while (!stop_.load()) {
        vorn::VariableData message;
        std::string label;
        std::int64_t time = 0;
        if (PopMQMessage(q.handle, message, label, time, options_.poll_ms) != 1) continue;
        if (track)
            HandleTrack(queue, label, message);
        else
            HandleRequest(queue, label, message);
    }
}

void TaskServer::HandleRequest(const std::string& queue, const std::string& label,
                               const vorn::VariableData& message) {
    const std::string bytes = MessageBytes(message);
    const bool answered = label == "DYNPARAM" && AnswerCall(bytes.substr(0, bytes.find('\0')));
    Handled(queue, label, answered, bytes.size());
}

void TaskServer::HandleTrack(const std::string& queue, const std::string& label,
                             const vorn::VariableData& message) {
    const std::string bytes = MessageBytes(message);
    bool answered = false;
    if (label == "MONITOR:UPDATE" || label == "ENTITY:UPDATE") {
        const std::string id = bytes.substr(0, bytes.find('\0'));
        answered = !id.empty();
        if (answered) {
            std::lock_guard<std::mutex> g(lock_);
            ++tracked_[{label, id}];
        }
    } else {
        answered = AnswerRefresh(label, message);
    }
    Handled(queue, label, answered, bytes.size());
}

bool TaskServer::AnswerCall(const std::string& parameterQueue) {
    const std::string& host = options_.data_host;
    vorn::VariableData block;
    std::string label;
    std::int64_t time = 0;
    {
        QueueHandle par;
        if (parameterQueue.empty() || OpenMQ(host, parameterQueue, "", par.handle, 1, 4) != 1 ||
            PopMQMessage(par.handle, block, label, time, kParameterWaitMs) != 1 ||
            label != "PARAMS")
            return false;
    }
    const std::string bytes = MessageBytes(block);
    RemoteCallBlock call;
    if (!ReadRemoteCallBlock(bytes.data(), bytes.size(), call)) return false;
    const web::StoredReply stored =
        web::FindStoredReply(host, call.dll, call.function, call.parameters);
    // A plug-in that fails answers "error=<why>": so does a function the store does not know.
    const std::string reply = !stored.found     ? "error=no such function"
                              : stored.ran == 0 ? "error=the function did not run"
                                                : stored.reply;
    const bool stated = stored.found && stored.ran != 0;
    vorn::VariableData answer;
    if (stated && stored.form == web::StoredReplyForm::kText) {
        answer.SetString(reply.c_str());
    } else if (stated && stored.form == web::StoredReplyForm::kLines) {
        const std::string lines = web::StoredReplyLines(reply);
        answer.SetBinary(lines.data(), static_cast<int>(lines.size()), true);
    } else {
        answer.SetBinary(reply.data(), static_cast<int>(reply.size()), true);
    }
    return PushTo(host, call.returnQueue, answer, "DYNEND");
}

bool TaskServer::AnswerRefresh(const std::string& label, const vorn::VariableData& message) {
    const std::string bytes = MessageBytes(message);
    RefreshRequest request;
    if (!ReadRefreshRequest(label, bytes.data(), bytes.size(), request)) return false;
    const std::string& host = options_.data_host;
    for (const std::string& id : request.ids) {
        if (stop_.load()) return false;
        if (!IsKnownObject(host, id)) continue;
        unsigned turn = 0;
        {
            std::lock_guard<std::mutex> g(lock_);
            turn = turns_[id]++;
        }
        int state = 0;
        std::string config;
        if (AppendSeriesRecord(host, id, turn, state, &config)) {
            if (IsConfigBackupMonitor(id)) AppendConfigBackupRow(host, id, state, config);
            PushStateChange(host, id, state);
        }
        if (!PushTo(host, request.replyQueue, vorn::VariableData(id.c_str()), "Refresh_OK"))
            return false;  // the console gave up and deleted its queue
    }
    return PushTo(host, request.replyQueue, vorn::VariableData(""), "end");
}

void TaskServer::Handled(const std::string& queue, const std::string& label, bool answered,
                         std::size_t bytesIn) {
    RequestLogEntry entry;
    entry.peer = queue;
    entry.request = label;
    entry.status = answered ? 1 : 0;
    entry.bytes_in = bytesIn;
    log_.Add(entry);
    {
        std::lock_guard<std::mutex> g(lock_);
        ++handled_;
    }
    changed_.notify_all();
}

}  // namespace standins
