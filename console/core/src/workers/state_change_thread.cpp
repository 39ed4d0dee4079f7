#include "console/core/state_change_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "console/core/client_queue_listener.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/main_frame_signal.h"
#include "console/core/notice_records.h"
#include "console/core/state_change_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "platform/messages.h"
#include "platform/threads.h"
#include "platform/window.h"

namespace {

constexpr int kThreadStartBoundMs = 10000;

void FreeQueued(const MSG& msg) {
    if (msg.message == kStateChangeMessage)
        delete reinterpret_cast<StateChangeData*>(msg.lParam);
    else if (msg.message == kMsgClientUpdate)
        delete reinterpret_cast<ClientUpdateRecord*>(msg.lParam);
}

}  // namespace

bool StartStateChangeThread(CHqDataDocoment& document) {
    std::mutex lock;
    std::condition_variable changed;
    bool ready = false;
    auto thread = std::make_unique<tarvex::Thread>([&document, &lock, &changed, &ready] {
        StateChangeThreadProc(document, [&] {
            std::lock_guard<std::mutex> guard(lock);
            ready = true;
            changed.notify_all();
        });
    });
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait_for(guard, std::chrono::milliseconds(kThreadStartBoundMs),
                         [&] { return ready; });
        if (!ready) {
            // The thread never made its queue; it cannot be reached, so it is not kept.
            guard.unlock();
            thread->detach();
            return false;
        }
    }
    const DWORD id = thread->id();
    document.AdoptThread(std::move(thread), [id] { PostThreadMessage(id, WM_QUIT, 0, 0); });
    return true;
}

int StateChangeThreadProc(CHqDataDocoment& document, const std::function<void()>& ready) {
    MSG msg{};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this thread's queue
    document.m_dwStateChangeThreadId.store(GetCurrentThreadId());
    if (ready) ready();
    for (;;) {
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) break;
        if (got == -1) continue;
        if (msg.hwnd == nullptr && msg.message == kStateChangeMessage) {
            ForwardStateChange(document, reinterpret_cast<StateChangeData*>(msg.lParam));
        } else if (msg.hwnd == nullptr && msg.message == kMsgClientUpdate) {
            ApplyClientUpdate(document, reinterpret_cast<ClientUpdateRecord*>(msg.lParam));
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Nobody posts here any more; what is still queued is freed.
    document.m_dwStateChangeThreadId.store(0);
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.hwnd == nullptr) FreeQueued(msg);
    return 1;
}

void ApplyStateToObject(CHqDataDocoment& document, const StateChangeData& record) {
    CCommObj* object = nullptr;
    if (document.FindCommObj(record.GetId(), object) != 0 || object == nullptr) return;
    int state = record.m_nState;
    std::string plugin;
    if (state == 4 && object->GetPluginName(plugin) && plugin == "VADari") state = 0;
    // The windows read the state on the user-interface thread.
    std::atomic_ref<int>(object->m_nState).store(state);
}

void ForwardStateChange(CHqDataDocoment& document, StateChangeData* record) {
    std::unique_ptr<StateChangeData> owned(record);
    if (!owned) return;
    ApplyStateToObject(document, *owned);
    const LPARAM lParam = reinterpret_cast<LPARAM>(owned.get());
    HWND frame = document.GetMainFrameSignal().Frame();
    if (frame != nullptr && !IsWindow(frame)) frame = nullptr;
    HWND tree = GetViewWindow(kViewCodeMonitorTree);
    if (tree != nullptr && IsWindow(tree)) {
        // Both windows belong to the user-interface thread: the frame sees the record first,
        // and the tree's handler frees it.
        const bool framePosted =
            frame != nullptr && PostMessage(frame, kStateChangeMessage, 0, lParam);
        if (PostMessage(tree, kStateChangeMessage, 0, lParam) || framePosted) owned.release();
        return;
    }
    if (frame != nullptr) {
        // No tree to free the record: the frame has it by a bounded send, then it is freed. A
        // send that ran out of time may still be handled later, so the record is then kept.
        if (!SendMessageTimeout(frame, kStateChangeMessage, 0, lParam, SMTO_NORMAL,
                                kStateChangeSendBoundMs, nullptr) &&
            IsWindow(frame))
            owned.release();
    }
}

void ApplyClientUpdate(CHqDataDocoment& document, ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    if (!owned) return;
    document.WriteClientLog("CLIENTUPDATE: " + owned->Key() + "  " +
                            std::to_string(owned->Operation()));
    switch (owned->Kind()) {
        case 0:
            document.ModifyMultiPlugin(owned.release());
            break;
        case 1:
            if (owned->Operation() >= 1 && owned->Operation() <= 3)
                document.AddMultiClientObj(owned.release());
            break;
        case 2:
            document.ModifyINIKey(owned.release());
            break;
        case 5:
            document.ModifyBatchFrequency(owned.release());
            break;
        case 6:
            document.ModifyBatchThreshod(owned.release());
            break;
        case 7:
            document.ModifyBatchTS(owned.release());
            break;
        case 8:
            document.ModifyBatchCheckErr(owned.release());
            break;
        case 9: {
            // The alert settings page frees the record; without the page it is freed here.
            HWND page = GetViewWindow(kViewCodeAlertSettings);
            if (page != nullptr && PostMessage(page, kMsgAlertSettingsChanged,
                                               reinterpret_cast<WPARAM>(owned.get()), 0))
                owned.release();
            break;
        }
        default:
            break;
    }
    document.WriteClientLog("CLIENTUPDATE END");
}
