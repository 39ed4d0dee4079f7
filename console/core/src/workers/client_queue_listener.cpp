#include "console/core/client_queue_listener.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "console/core/document_load_context.h"
#include "console/core/handed_text.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/main_frame_signal.h"
#include "console/core/notice_records.h"
#include "console/core/pull_client_log.h"
#include "console/core/resource_ini.h"
#include "console/core/state_change_data.h"
#include "console/data/console_utilities.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/debug_output.h"
#include "platform/profile.h"
#include "platform/threads.h"
#include "platform/window.h"

namespace {

constexpr int kQueueOpened = 1;
constexpr int kPopped = 1;
constexpr int kQueueGone = 231;
constexpr int kPopTimedOut = 236;
constexpr unsigned int kPopWithoutTimeOut = 0xFFFFFFFFu;
constexpr int kPostAttempts = 4;
constexpr std::chrono::milliseconds kPostPause{500};
constexpr std::chrono::milliseconds kLostQueuePause{3000};
constexpr std::chrono::milliseconds kFirstOpenPause{1000};
constexpr std::chrono::milliseconds kLongestOpenPause{3000};

const char* const kNetDevConfMgr = ".SubMonitor.NetDevConfMgr";

constexpr unsigned kTextServerUnreachable = 39713;
constexpr unsigned kTextServerBack = 39714;
constexpr UINT kMsgStatusText = 2170;
constexpr std::size_t kStatusTextSize = 1024;

// The binary block of a popped value (empty for other kinds).
std::pair<const void*, std::size_t> BinaryOf(const vorn::VariableData& value) {
    const int length = value.GetBinaryLength();
    return {value.GetBinaryData(), length > 0 ? static_cast<std::size_t>(length) : 0};
}

}  // namespace

CClientQueueListener::CClientQueueListener(CHqDataDocoment& document) : m_document(document) {}

void CClientQueueListener::Stop() {
    {
        std::lock_guard<std::mutex> guard(m_stopLock);
        m_bStop.store(true);
    }
    m_stopChanged.notify_all();
}

bool CClientQueueListener::Wait(std::chrono::milliseconds delay) {
    if (m_bStop.load()) return false;
    if (m_pause) return m_pause(delay) && !m_bStop.load();
    std::unique_lock<std::mutex> guard(m_stopLock);
    return !m_stopChanged.wait_for(guard, delay, [this] { return m_bStop.load(); });
}

bool CClientQueueListener::PostToThread(DWORD threadId, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
    for (int attempt = 0; attempt < kPostAttempts; ++attempt) {
        if (threadId != 0 && PostThreadMessage(threadId, message, wParam, lParam)) return true;
        if (attempt + 1 < kPostAttempts && !Wait(kPostPause)) break;
    }
    return false;
}

void CClientQueueListener::Run() {
    if (m_document.GetLoadContext().wan) {
        RunWan();
        return;
    }
    const std::string queue = m_document.GetClientQueueName();
    const std::string ini = GetModuleFolder() + "config.ini";
    WritePrivateProfileStringA("Client", "cqueue", queue.c_str(), ini.c_str());

    void* handle = nullptr;
    if (!OpenQueue(handle)) return;
    for (;;) {
        vorn::VariableData value;
        std::string label;
        std::int64_t time = 0;
        const int result = PopMQMessage(handle, value, label, time, kPopWithoutTimeOut);
        if (result == kPopped) {
            HandleMessage(label, value);
            continue;
        }
        if (result == kPopTimedOut && !m_bStop.load()) continue;
        if (m_bStop.load() || m_document.IsStopping()) break;
        // The queue was lost (deleted by someone else, or the server went away): pause, then
        // open it once more and go on popping.
        CloseZQHandle(handle);
        ReportServer(false);
        if (!Wait(kLostQueuePause)) break;
        if (!OpenQueue(handle)) return;
    }
    CloseZQHandle(handle);
}

bool CClientQueueListener::OpenQueue(void*& handle) {
    const std::string server = m_document.GetLoadContext().server;
    const std::string queue = m_document.GetClientQueueName();
    std::chrono::milliseconds pause = kFirstOpenPause;
    for (;;) {
        if (m_bStop.load() || m_document.IsStopping()) return false;
        if (OpenMQ(server, queue, "", handle, 2, 4) == kQueueOpened) {
            ReportServer(true);
            // A stop that came while the queue was being opened may have deleted it before this
            // open made it anew: the listener deletes it itself so that nothing is left behind.
            if (m_bStop.load() || m_document.IsStopping()) {
                DeleteMQ(handle);
                CloseZQHandle(handle);
                return false;
            }
            return true;
        }
        CloseZQHandle(handle);
        m_document.WriteClientLog("open client queue failed");
        ReportServer(false);
        if (!Wait(pause)) return false;
        pause = std::min(pause * 2, kLongestOpenPause);
    }
}

void CClientQueueListener::ReportServer(bool reachable) {
    if (reachable != m_bServerLost) return;  // no change to report
    m_bServerLost = !reachable;
    const std::string server = m_document.GetLoadContext().server;
    m_document.WriteClientLog(reachable ? "server answers again" : "server unreachable");
    const CMainFrameSignal& frameSignal = m_document.GetMainFrameSignal();
    if (frameSignal.Frame() == nullptr) return;
    std::string text = LoadText(reachable ? kTextServerBack : kTextServerUnreachable);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, server + ":" + std::to_string(GetServerPort()));
    // The frame frees the posted copy; a post that did not reach it frees it here.
    frameSignal.PostHandedTextToFrame(kMsgStatusText, NewHandedText(text, kStatusTextSize),
                                      HandedTextSlot::kLParam, kHandedTextMark);
}

void CClientQueueListener::RunWan() {
    DocumentLoadContext& context = m_document.GetLoadContext();
    while (Wait(context.wanRefreshInterval)) {
        if (m_document.m_bObjectsLoaded.load() == 0 || !context.wanRefresh) continue;
        // A refresh that fails changes nothing and the next tick tries again: nothing that one
        // refresh meets may end the loop.
        try {
            context.wanRefresh();
        } catch (const std::exception& e) {
            m_document.WriteClientLog(std::string("state refresh failed: ") + e.what());
        } catch (...) {
            m_document.WriteClientLog("state refresh failed");
        }
    }
}

void CClientQueueListener::HandleMessage(const std::string& label,
                                         const vorn::VariableData& value) {
    if (label == "1201") {
        HandleStateChange(value);
    } else if (label == "1203") {
        HandleFrameNotice(value);
    } else if (label == "1204") {
        HandleClientUpdate(value);
    } else if (label == "1205") {
        HandleSynchronisation(value);
    }
    // "1202" (a text) and every other label: taken from the queue and dropped.
}

void CClientQueueListener::HandleStateChange(const vorn::VariableData& value) {
    auto [data, length] = BinaryOf(value);
    auto record = std::make_unique<StateChangeData>();
    // A block longer than a record is not one: nothing of it is taken, so no object matches.
    if (length <= StateChangeData::kSize) record->CopyFrom(data, length);
    const std::string key = record->GetId();
    char line[StateChangeData::kMaxIdLength + 32];
    std::snprintf(line, sizeof line, "%s,%d", key.c_str(), record->m_nState);
    WritePullClientLog(line);

    CCommObj* object = nullptr;
    if (m_document.FindCommObj(key, object) != 0) {
        TreeData* parent = nullptr;
        if (m_document.FindTreeData(GetParentId(key), parent) != 0) return;  // freed
    }
    if (key.find(kNetDevConfMgr) != std::string::npos) {
        // Network-configuration entries belong to the node document; without one the record
        // is dropped.
        const DWORD nodeThread = m_document.m_dwNodeDocumentThreadId.load();
        if (nodeThread != 0 && PostToThread(nodeThread, kStateChangeMessage, 0,
                                            reinterpret_cast<LPARAM>(record.get())))
            record.release();
        return;
    }
    if (PostToThread(m_document.m_dwStateChangeThreadId.load(), kStateChangeMessage, 0,
                     reinterpret_cast<LPARAM>(record.get()))) {
        record.release();
        return;
    }
    m_document.WriteClientLog("Post WM_STATE_CHANGE Failed!");
}

void CClientQueueListener::HandleFrameNotice(const vorn::VariableData& value) {
    auto [data, length] = BinaryOf(value);
    auto record = std::make_unique<StateChangeData>();
    record->CopyFrom(data, length);
    CCommObj* object = nullptr;
    if (m_document.FindCommObj(record->GetId(), object) != 0) return;
    HWND frame = m_document.GetMainFrameSignal().Frame();
    // The frame's handler frees the record; a failed post leaves it to us.
    if (frame != nullptr &&
        PostMessage(frame, kMsgFrameStateNotice, 0, reinterpret_cast<LPARAM>(record.get())))
        record.release();
}

void CClientQueueListener::HandleClientUpdate(const vorn::VariableData& value) {
    if (m_document.GetLoadContext().synchronization.load() == 0) return;
    auto [data, length] = BinaryOf(value);
    auto record = std::make_unique<ClientUpdateRecord>();
    record->Init();
    record->CopyFrom(data, length);
    OutputDebugStringA((record->Body() + "\n").c_str());
    OutputDebugStringA((record->Key() + "\n").c_str());
    if (record->Sender() == m_document.GetClientGuid()) return;  // our own change: dropped
    if (PostToThread(m_document.m_dwStateChangeThreadId.load(), kMsgClientUpdate, 0,
                     reinterpret_cast<LPARAM>(record.get())))
        record.release();
}

void CClientQueueListener::HandleSynchronisation(const vorn::VariableData& value) {
    auto [data, length] = BinaryOf(value);
    ClientUpdateRecord record;
    record.Init();
    record.CopyFrom(data, length);
    if (record.Sender() == m_document.GetClientGuid()) return;
    m_document.GetLoadContext().synchronization.store(record.Kind() == 1 ? 1 : 0);
}

bool StartClientQueueListener(CHqDataDocoment& document) {
    auto listener = std::make_shared<CClientQueueListener>(document);
    std::unique_ptr<tarvex::Thread> thread;
    try {
        thread = std::make_unique<tarvex::Thread>([listener] { listener->Run(); });
    } catch (...) {
        return false;
    }
    document.AdoptThread(std::move(thread), [listener, &document] {
        listener->Stop();
        // The pop waits on the server without time-out: deleting the queue ends it (231 with
        // the stopping flag set, which StopThreads raised before asking).
        if (!document.GetLoadContext().wan)
            document.DeleteClientQueue(document.GetLoadContext().server);
    });
    return true;
}
