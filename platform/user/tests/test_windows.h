// A window class that records every message it receives, for tests of message order.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/threads.h"
#include "platform/window.h"

// Lets window tests record each message a test window receives and drive the windows with fake
// input. Windows of a class registered here run RecordingProc, which logs the message, then offers
// it to that window's handler, to the default handler and at last to DefWindowProc. The log and
// both kinds of handler are statics that outlive a single test, so a fixture has to clear them
// before it starts. Pump empties the queue after input is injected or windows are destroyed.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& o, const RECT& r) {
    return o << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace usertest {

struct Entry {
    HWND hwnd;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
};

inline std::vector<Entry>& Log() {
    static std::vector<Entry> log;
    return log;
}

// Per-window handlers: return true when handled, setting `result`.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;
inline std::map<HWND, Handler>& Handlers() {
    static std::map<HWND, Handler> h;
    return h;
}
inline Handler& DefaultHandler() {
    static Handler h;
    return h;
}

// The message is logged before a handler runs, so handled messages are recorded too, and those a
// handler sends in turn come after the one that caused them. A handler that returns false passes
// the message on, and whatever it wrote to r is dropped.
inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Log().push_back({hwnd, msg, wp, lp});
    LRESULT r = 0;
    auto it = Handlers().find(hwnd);
    if (it != Handlers().end() && it->second && it->second(hwnd, msg, wp, lp, r)) return r;
    if (DefaultHandler() && DefaultHandler()(hwnd, msg, wp, lp, r)) return r;
    return DefWindowProc(hwnd, msg, wp, lp);
}

inline HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(0x400000); }

inline void RegisterTestClass(const char* name, UINT style = 0, HBRUSH background = nullptr) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = TestInstance();
    wc.lpszClassName = name;
    wc.hbrBackground = background;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
}

// The messages of `hwnd` (or of every window if null) among `interesting`, in order.
inline std::vector<UINT> Messages(HWND hwnd, const std::vector<UINT>& interesting) {
    std::vector<UINT> out;
    for (auto& e : Log()) {
        if (hwnd && e.hwnd != hwnd) continue;
        // A value listed twice in `interesting` would be reported twice for each match.
        for (UINT m : interesting)
            if (e.msg == m) out.push_back(e.msg);
    }
    return out;
}

inline void Pump() {
    MSG m;
    while (!tarvex::user::QueueIdle() || PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
        // Leaves the loop when the queue is not idle yet has nothing to hand over, which would
        // otherwise spin for ever.
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) break;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

inline void Mouse(tarvex::user::InputKind kind, int x, int y, int button = 0) {
    tarvex::user::InputEvent e;
    e.kind = kind;
    e.pt = {x, y};
    e.button = button;
    tarvex::user::InjectInput(e);
}

inline void Click(int x, int y) {
    Mouse(tarvex::user::InputKind::MouseMove, x, y);
    Mouse(tarvex::user::InputKind::ButtonDown, x, y);
    Mouse(tarvex::user::InputKind::ButtonUp, x, y);
}

inline void DestroyAllWindows() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM) {
            // An owned window may already have gone with its owner, so the result is ignored and
            // the enumeration goes on.
            DestroyWindow(h);
            return TRUE;
        },
        0);
    Pump();
}

}  // namespace usertest
