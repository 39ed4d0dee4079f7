// Pieces every control's window procedure shares: per-window state, notifications to the parent,
// class registration and the paint messages.
#pragma once

#include <algorithm>

#include "platform/window.h"

namespace tarvex::controls::support {

// The control's state object lives behind the pointer in the window's extra bytes (offset 0).
template <class T>
T* StateOf(HWND hwnd) {
    return reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
}

// A state with an `hwnd` member is told its window.
template <class T>
T* CreateState(HWND hwnd) {
    T* s = new T();
    if constexpr (requires { s->hwnd = hwnd; }) s->hwnd = hwnd;
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(s));
    return s;
}

// The window notifications go to: the parent of a child window.
inline HWND NotifyTarget(HWND hwnd) { return GetParent(hwnd); }

inline void SendCommand(HWND hwnd, UINT code) {
    HWND parent = NotifyTarget(hwnd);
    if (!parent) return;
    int id = GetDlgCtrlID(hwnd);
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(hwnd));
}

// WM_HSCROLL or WM_VSCROLL to the parent: `code` and `pos` in wParam, the control in lParam.
inline void SendScroll(HWND hwnd, bool vertical, int code, int pos) {
    HWND parent = NotifyTarget(hwnd);
    if (!parent) return;
    SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                reinterpret_cast<LPARAM>(hwnd));
}

// `v` within [low, high]; a range whose upper end is below its lower end holds only `low`.
inline int ClampToRange(int v, int low, int high) {
    return std::clamp(v, low, std::max(low, high));
}

// What a control does at the two ends of its state's life; either may be left out.
//   onNcCreate  runs on WM_NCCREATE once the state exists (its `hwnd` set), with the creation
//               parameters: styles and ids the state keeps from the start.
//   onNcDestroy runs on WM_NCDESTROY after the state was taken off the window and before it is
//               freed: whatever it sends meanwhile (destroying a pop-up the control owns, say)
//               reaches the window procedure with no state and goes to DefWindowProc.
template <class T>
struct StateHooks {
    void (*onNcCreate)(T*, const CREATESTRUCT*) = nullptr;
    void (*onNcDestroy)(T*) = nullptr;
};

// Keeps the state's lifetime: created on WM_NCCREATE, freed on WM_NCDESTROY (both then go on to
// DefWindowProc, as does anything arriving while there is no state). Returns the state for the
// control to handle `msg` with, or null once `answer` holds the reply. Every control keeps its
// state through here; none creates or frees it by hand.
template <class T>
T* StateFor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer, StateHooks<T> hooks = {}) {
    if (msg == WM_NCCREATE) {
        T* s = CreateState<T>(hwnd);
        if (hooks.onNcCreate) hooks.onNcCreate(s, reinterpret_cast<const CREATESTRUCT*>(lp));
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    if (msg == WM_NCDESTROY) {
        T* s = StateOf<T>(hwnd);
        SetWindowLongPtr(hwnd, 0, 0);
        if (s && hooks.onNcDestroy) hooks.onNcDestroy(s);
        delete s;
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    T* s = StateOf<T>(hwnd);
    if (!s) answer = DefWindowProc(hwnd, msg, wp, lp);
    return s;
}

// Registers a global control class whose state pointer sits in the first extra window bytes.
inline bool RegisterControlClass(LPCSTR name, WNDPROC proc, UINT style) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

// Answers WM_PAINT (between BeginPaint and EndPaint) and WM_PRINTCLIENT (into the DC in `wp`)
// with the same painter.
template <class PaintFn>
LRESULT PaintMessage(HWND hwnd, UINT msg, WPARAM wp, PaintFn&& paint) {
    if (msg == WM_PRINTCLIENT) {
        paint(reinterpret_cast<HDC>(wp));
        return 0;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    paint(dc);
    EndPaint(hwnd, &ps);
    return 0;
}

}  // namespace tarvex::controls::support
