#include "console/configuration/test_monitor_exchange.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "console/data/console_helpers.h"
#include "console/data/request_serial.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/debug_output.h"
#include "platform/window.h"

namespace {

constexpr char kRefreshAnswer[] = "Refresh_OK";

void DebugLine(const char* format, int code) {
    char line[96];
    std::snprintf(line, sizeof line, format, code);
    OutputDebugStringA(line);
}

// A reply queue name no other exchange has: the time stamp, the client GUID, the serial.
std::string MakeReplyQueueName(const std::string& clientGuid) {
    std::string stamp = MakeTimeStampName();
    if (!clientGuid.empty()) stamp += "_" + clientGuid;
    return MakeUniqueStamp(stamp);
}

}  // namespace

CTestMonitorExchange::CTestMonitorExchange() = default;

CTestMonitorExchange::~CTestMonitorExchange() { Stop(); }

std::vector<CTestMonitorExchange::SentRequest> CTestMonitorExchange::BuildRequests(
    const std::vector<std::string>& ids, int force, const std::string& replyQueue) {
    std::vector<SentRequest> requests;
    const std::string label = (force ? "FORCEREFRESHTASK:" : "REFRESHTASK:") + replyQueue;
    for (const std::string& id : ids) {
        const std::string queue = MakeConfigTrackName(id);
        SentRequest* request = nullptr;
        for (SentRequest& known : requests)
            if (known.queue == queue) request = &known;
        if (request == nullptr) request = &requests.emplace_back(SentRequest{queue, label, {}});
        request->body += id;
        request->body += '\0';
    }
    for (SentRequest& request : requests) request.body += '\0';
    return requests;
}

bool CTestMonitorExchange::PauseFor(int milliseconds) {
    if (m_stop.load()) return false;
    if (m_pause) return m_pause(milliseconds) && !m_stop.load();
    std::unique_lock<std::mutex> lock(m_stopLock);
    return !m_stopSignal.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [this] { return m_stop.load(); });
}

void CTestMonitorExchange::Log(const std::string& line) {
    if (m_log) m_log(line);
}

void CTestMonitorExchange::DeleteReplyQueue() {
    if (m_replyQueue == kNoHandle) return;
    DeleteMQ(m_replyQueue);
    CloseZQHandle(m_replyQueue);
    m_replyQueue = kNoHandle;
}

int CTestMonitorExchange::StartTest(const std::string& server) {
    m_sent.clear();
    if (m_ids.empty() || ReaderRunning()) return 0;
    DeleteReplyQueue();
    m_stop.store(false);
    const std::string name = MakeReplyQueueName(m_clientGuid);
    for (int attempt = 1;; ++attempt) {
        const int code = OpenMQ(server, name, "", m_replyQueue, 2, 4);
        if (code == 1) break;
        CloseZQHandle(m_replyQueue);
        m_replyQueue = kNoHandle;
        DebugLine("create mq faield %d", code);
        if (attempt >= kQueueTries || !PauseFor(kPollPauseMs)) return 0;
    }
    m_replyName = name;
    const std::vector<SentRequest> requests = BuildRequests(m_ids, m_nForce, name);
    for (const SentRequest& request : requests) {
        void* track = kNoHandle;
        const int opened = OpenMQ(server, request.queue, "", track, 1, 4);
        if (opened != 1) {
            CloseZQHandle(track);
            DeleteReplyQueue();
            DebugLine("open mq faield %d", opened);
            return 0;
        }
        vorn::VariableData body;
        body.SetBinary(request.body.data(), static_cast<int>(request.body.size()), true);
        const int pushed = PushMQMessage(track, body, request.label, 1);
        CloseZQHandle(track);
        if (pushed != 1) {
            DeleteReplyQueue();
            DebugLine("push mq faield %d", pushed);
            return 0;
        }
        m_sent.push_back(request);
    }
    return 1;
}

bool CTestMonitorExchange::StartReader(TestExchangeSink& sink) {
    if (m_replyQueue == kNoHandle || m_sent.empty() || ReaderRunning()) return false;
    m_stop.store(false);
    m_reader = std::thread([this, &sink] { Read(&sink); });
    return true;
}

void CTestMonitorExchange::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_stopLock);
        m_stop.store(true);
    }
    m_stopSignal.notify_all();
    if (m_reader.joinable()) m_reader.join();
    DeleteReplyQueue();
}

void CTestMonitorExchange::Read(TestExchangeSink* sink) {
    Log("testmonitordialog begin PopMQMessage");
    std::size_t open = m_sent.size();
    int silent = 0;
    bool done = false;
    int code = 0;
    while (true) {
        vorn::VariableData message;
        std::string label;
        std::int64_t time = 0;
        code = PopMQMessage(m_replyQueue, message, label, time, 0);
        if (code != 1) {
            if (++silent >= kSilentPolls) {
                Log("testmonitordialog PopMQMessage failed :nCount>=120");
                Log("testmonitordialog PopMQMessage failed :" + std::to_string(code));
                break;
            }
            if (!PauseFor(kPollPauseMs)) break;
            continue;
        }
        silent = 0;
        Log("szLabel =" + label);
        if (label != kRefreshAnswer) {
            OutputDebugStringA(label.c_str());
            Log("Test monitor suc, PopMQMessage szlabel!=end");
            if (--open == 0) {
                done = true;
                break;
            }
            continue;
        }
        const char* text =
            message.GetType() == vorn::VariableData::kString ? message.GetString() : nullptr;
        if (text == nullptr) continue;
        OutputDebugStringA(text);
        const std::size_t length = std::strlen(text);
        auto copy = std::make_unique<char[]>(length + 1);
        std::memcpy(copy.get(), text, length + 1);
        if (sink->PostAnswer(copy.get())) copy.release();
        if (m_stop.load()) break;
    }
    DeleteReplyQueue();
    sink->PostEnd(done);
}

int CTestMonitorExchange::SelfCheck(HWND report, const std::string& server,
                                    const std::string& clientGuid, Pause pause) {
    CTestMonitorExchange exchange;
    exchange.SetClientGuid(clientGuid);
    exchange.SetPause(std::move(pause));
    exchange.m_ids.push_back(kSelfCheckId);
    const int pushed = exchange.StartTest(server);
    if (report != nullptr) ::PostMessage(report, kSelfCheckMessage, 0, pushed);
    exchange.Stop();
    return pushed;
}
