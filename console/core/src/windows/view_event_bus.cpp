/*
 * Keeps a table of view windows by code and a table of handlers by event, and passes events from
 * one view to the others. FireViewEvent looks up the event's handler; the default one turns the
 * event into a window message and sends it through BroadcastToViews. InitViewEventBus clears both
 * tables, so it has to run before windows or handlers are registered.
 */
#include "console/core/view_event_bus.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::array<std::atomic<HWND>, kViewWindowCodes> g_windows{};
std::array<std::atomic<ViewEventHandler>, kViewEventSlots> g_handlers{};
// Only for waiting on a registration: the slots themselves are read without it.
std::mutex g_waitLock;
std::condition_variable g_registered;

constexpr UINT kEventMessages[18] = {0,    2025, 2027, 2028, 2029, 2037, 2039, 2041, 2042,
                                     2043, 2044, 273,  2047, 2048, 2056, 2057, 2058, 2059};

// Every event handler does the same: broadcast its message with the record as lParam.
int BroadcastEvent(HWND sender, int senderCode, int event, int, void* data) {
    return BroadcastToViews(sender, senderCode, ViewEventMessage(event), 0,
                            reinterpret_cast<LPARAM>(data));
}

bool ValidCode(int code) { return code >= 0 && code < kViewWindowCodes; }

}  // namespace

// Event 3 gives message 2028; a number outside 1 to 17 gives 0.
UINT ViewEventMessage(int event) { return event >= 1 && event <= 17 ? kEventMessages[event] : 0; }

int InitViewEventBus() {
    for (auto& slot : g_windows) slot.store(nullptr);
    for (auto& slot : g_handlers) slot.store(nullptr);
    // The remaining slots stay empty, so their events do nothing until SetViewEventHandler fills
    // them.
    for (int event = 1; event <= 17; ++event) g_handlers[event].store(&BroadcastEvent);
    return 1;
}

void RegisterViewWindow(int code, HWND window) {
    if (!ValidCode(code)) return;
    {
        // The slot is atomic, but storing under the lock keeps a waiter from missing the wake-up
        // between its test and its sleep.
        std::lock_guard<std::mutex> guard(g_waitLock);
        g_windows[static_cast<std::size_t>(code)].store(window);
    }
    g_registered.notify_all();
}

HWND GetViewWindow(int code) {
    return ValidCode(code) ? g_windows[static_cast<std::size_t>(code)].load() : nullptr;
}

HWND WaitViewWindow(int code, int timeoutMs) {
    if (!ValidCode(code)) return nullptr;
    std::unique_lock<std::mutex> guard(g_waitLock);
    HWND window = nullptr;
    // The test runs before any sleep, so a registered window is returned at once; a zero or
    // negative timeout just looks once. On timeout the result is null.
    g_registered.wait_for(guard, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs), [&] {
        window = g_windows[static_cast<std::size_t>(code)].load();
        return window != nullptr;
    });
    return window;
}

void SetViewEventHandler(int event, ViewEventHandler handler) {
    if (event < 0 || event >= kViewEventSlots) return;
    g_handlers[static_cast<std::size_t>(event)].store(handler);
}

int FireViewEvent(void* data, int event, HWND sender, int senderCode) {
    if (event < 0 || event >= kViewEventSlots) return 1;
    ViewEventHandler handler = g_handlers[static_cast<std::size_t>(event)].load();
    if (handler != nullptr) handler(sender, senderCode, event, 0, data);
    // The result is 1 even when no handler ran, so it tells the caller nothing about delivery.
    return 1;
}

int BroadcastToViews(HWND sender, int senderCode, UINT message, WPARAM wParam, LPARAM lParam) {
    for (int code = 0; code < kViewBroadcastCodes; ++code) {
        // The sender is left out by code here and by handle below, which also covers a window
        // registered under another code.
        if (code == senderCode) continue;
        HWND window = g_windows[static_cast<std::size_t>(code)].load();
        if (window == nullptr || window == sender) continue;
        // SendMessage returns after the window has handled the message, so a record passed in
        // lParam need only live until this function returns. A slow window delays those after it.
        SendMessage(window, message, wParam, lParam);
    }
    return 1;
}
