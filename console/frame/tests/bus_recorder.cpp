/*
 * Replaces the handlers of the page and pane events with a recorder and creates plain windows that
 * journal what they receive. Each window keeps its view code in its user data, which the shared
 * window procedure reads back; g_recorder leads from that procedure to the live BusRecorder, so
 * only one may exist at a time. Fired events go to a static list that the constructor empties.
 */
#include "bus_recorder.h"

#include "console/core/view_event_bus.h"
#include "platform/messages.h"

namespace frame_bus_test {

namespace {

constexpr char kClassName[] = "FrameBusRecorder";
BusRecorder* g_recorder = nullptr;

LRESULT RecorderProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_recorder != nullptr) {
        // The code is 0 until Add stores it, so messages sent during window creation reach
        // onMessage with code 0.
        const int code = static_cast<int>(GetWindowLongPtr(wnd, GWLP_USERDATA));
        if (g_recorder->onMessage) g_recorder->onMessage(code, message, wParam, lParam);
        if (message >= WM_USER || message == WM_COMMAND) {
            g_recorder->received.push_back({code, message, wParam, lParam});
            return 0;
        }
    }
    return DefWindowProc(wnd, message, wParam, lParam);
}

int RecordEvent(HWND sender, int senderCode, int event, int, void* data) {
    Fired fired{event, senderCode, sender, 0, 0, {}};
    if (event == 1 && data != nullptr) {
        const auto* page = static_cast<const ShowPageData*>(data);
        fired.dataSource = page->sourceCode;
        fired.dataTarget = page->pageCode;
        // The title is copied because the record only points at the sender's characters.
        fired.title = page->title != nullptr ? page->title : "";
    } else if (event == 10 && data != nullptr) {
        const auto* pane = static_cast<const LeftPaneData*>(data);
        fired.dataSource = pane->sourceCode;
        fired.dataTarget = pane->paneCode;
    }
    BusRecorder::Events().push_back(fired);
    return 1;
}

}  // namespace

std::vector<Fired>& BusRecorder::Events() {
    static std::vector<Fired> events;
    return events;
}

BusRecorder::BusRecorder() {
    InitViewEventBus();
    SetViewEventHandler(kViewEventShowPage, RecordEvent);
    SetViewEventHandler(kViewEventShowPane, RecordEvent);
    Events().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
    g_recorder = this;
}

BusRecorder::~BusRecorder() {
    // The windows go while g_recorder is still set, so onMessage also sees their closing messages.
    for (HWND wnd : m_windows) DestroyWindow(wnd);
    g_recorder = nullptr;
    InitViewEventBus();
}

HWND BusRecorder::Add(int code, bool visible) {
    HWND wnd = CreateWindowEx(0, kClassName, "", WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 10,
                              10, nullptr, nullptr, nullptr, nullptr);
    if (wnd == nullptr) return nullptr;
    SetWindowLongPtr(wnd, GWLP_USERDATA, code);
    RegisterViewWindow(code, wnd);
    m_windows.push_back(wnd);
    return wnd;
}

void BusRecorder::Pump() {
    MSG msg;
    // The bound ends the loop even when a handler keeps posting new messages.
    for (int i = 0; i < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessage(&msg);
}

std::vector<Received> BusRecorder::To(int code) const {
    std::vector<Received> out;
    for (const Received& r : received)
        if (r.code == code) out.push_back(r);
    return out;
}

void BusRecorder::ClearJournal() {
    received.clear();
    Events().clear();
}

}  // namespace frame_bus_test
