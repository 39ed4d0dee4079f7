// The node document's two threads: the loader of the devices' version labels and the state
// thread of the network-configuration monitors' state changes.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/state_change_data.h"
#include "console/netconfig/node_document.h"
#include "platform/messages.h"
#include "platform/threads.h"
#include "platform/window.h"

namespace {

constexpr auto kQueueReadyBound = std::chrono::seconds(10);

// Starts `body` on a thread of its own once its message queue exists, and gives it to the
// document, which ends it with WM_QUIT when its threads stop. 0 when it never got a queue.
DWORD StartQueueThread(CHqDataDocoment& document, std::function<void()> body) {
    struct Gate {
        std::mutex lock;
        std::condition_variable ready;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    auto thread = std::make_unique<tarvex::Thread>([gate, body = std::move(body)] {
        MSG msg{};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this thread's queue
        {
            std::lock_guard<std::mutex> guard(gate->lock);
            gate->open = true;
        }
        gate->ready.notify_all();
        body();
    });
    std::unique_lock<std::mutex> guard(gate->lock);
    if (!gate->ready.wait_for(guard, kQueueReadyBound, [&] { return gate->open; })) {
        guard.unlock();
        thread->detach();
        return 0;
    }
    guard.unlock();
    const DWORD id = thread->id();
    document.AdoptThread(std::move(thread), [id] { PostThreadMessage(id, WM_QUIT, 0, 0); });
    return id;
}

}  // namespace

void CNodeDocument::StartThreads() {
    if (m_bThreadsStarted || m_pDocument == nullptr) return;
    m_bThreadsStarted = true;
    // Each loop counts itself out through the shared count, the last thing it touches.
    auto run = [this, loops = m_loops](void (CNodeDocument::*loop)()) {
        return [this, loops, loop] {
            (this->*loop)();
            std::lock_guard<std::mutex> guard(loops->lock);
            --loops->running;
            loops->ended.notify_all();
        };
    };
    {
        std::lock_guard<std::mutex> guard(m_loops->lock);
        m_loops->running = 2;
    }
    const DWORD loaderId = StartQueueThread(*m_pDocument, run(&CNodeDocument::LoaderLoop));
    if (loaderId == 0) CountOut();
    m_dwLoaderThread.store(loaderId);
    const DWORD state = StartQueueThread(*m_pDocument, run(&CNodeDocument::StateLoop));
    if (state == 0) CountOut();
    m_dwStateThread.store(state);
    m_pDocument->m_dwNodeDocumentThreadId.store(state);
    // Devices filed before the loader ran are waiting already.
    if (const DWORD loader = m_dwLoaderThread.load(); loader != 0)
        PostThreadMessage(loader, kMsgPendingDevices, 0, 0);
}

void CNodeDocument::CountOut() {
    std::lock_guard<std::mutex> guard(m_loops->lock);
    --m_loops->running;
    m_loops->ended.notify_all();
}

void CNodeDocument::EndLoops() {
    for (DWORD id : {m_dwLoaderThread.load(), m_dwStateThread.load()})
        if (id != 0) PostThreadMessage(id, WM_QUIT, 0, 0);
    std::unique_lock<std::mutex> guard(m_loops->lock);
    m_loops->ended.wait(guard, [this] { return m_loops->running <= 0; });
}

void CNodeDocument::LoaderLoop() {
    MSG msg{};
    for (;;) {
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) break;
        if (got == -1) continue;
        if (msg.hwnd == nullptr && msg.message == kMsgPendingDevices) {
            // Queued devices wait for the local copy while it is being filled.
            while (!m_bGroupCacheFilling.load()) {
                CNetNode* device = PopPendingDevice();
                if (device == nullptr) break;
                LoadVersionNodes(device);
            }
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    m_dwLoaderThread.store(0);
}

void CNodeDocument::StateLoop() {
    MSG msg{};
    if (CHqBaseApp::PeekInstance() == nullptr) {
        m_dwStateThread.store(0);
        return;
    }
    for (;;) {
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            m_pDocument->WriteClientLog("net document , State ChangeMq WM_QUIT");
            break;
        }
        if (got == -1) continue;
        if (msg.hwnd == nullptr && msg.message == kMsgNodeState) {
            // The listener's record is this thread's from here on.
            std::unique_ptr<StateChangeData> record(reinterpret_cast<StateChangeData*>(msg.lParam));
            if (record) ApplyNetStateChange(record->GetId(), record->m_nState);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Nobody posts here any more; records still queued are freed.
    m_pDocument->m_dwNodeDocumentThreadId.store(0);
    m_dwStateThread.store(0);
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.hwnd == nullptr && msg.message == kMsgNodeState)
            delete reinterpret_cast<StateChangeData*>(msg.lParam);
}
