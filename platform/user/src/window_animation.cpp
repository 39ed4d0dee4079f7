// AnimateWindow: the window revealed or taken away through its window region, frame by frame.
#include "platform/window_animation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/last_error.h"
#include "platform/threads.h"

namespace {

// Shows or hides a window step by step by giving it a series of window regions, each a larger or
// smaller part of its rectangle. AnimateWindow checks the request, shows or hides at once when
// there is nothing to animate, and otherwise cuts, repaints and pauses on the calling thread. The
// switch and the wait function are process-wide atomics.
constexpr DWORD kFrameMilliseconds = 10;

std::atomic<bool> g_animationOn{false};
std::atomic<void (*)(DWORD)> g_wait{nullptr};

void Wait(DWORD milliseconds) {
    // Loaded once into a local, so a concurrent SetWindowAnimation cannot null the pointer between
    // test and call.
    if (auto wait = g_wait.load()) {
        wait(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The part of a w x h window shown at `shown` (0 nothing, 1 all), in window coordinates.
RECT RevealedPart(int w, int h, DWORD flags, double shown) {
    RECT r{0, 0, w, h};
    // Adding 0.5 rounds to the nearest pixel: w = 101 at 0.5 gives 51.
    const int sw = static_cast<int>(w * shown + 0.5);
    const int sh = static_cast<int>(h * shown + 0.5);
    if (flags & AW_CENTER) {
        r.left = (w - sw) / 2;
        r.right = r.left + sw;
        r.top = (h - sh) / 2;
        r.bottom = r.top + sh;
        return r;
    }
    // Each flag moves one edge, so a horizontal and a vertical flag together grow the part from a
    // corner.
    if (flags & AW_HOR_POSITIVE) r.right = sw;
    if (flags & AW_HOR_NEGATIVE) r.left = w - sw;
    if (flags & AW_VER_POSITIVE) r.bottom = sh;
    if (flags & AW_VER_NEGATIVE) r.top = h - sh;
    return r;
}

// Cuts the window to `part`, within its own region when it has one (`own` stays the caller's).
void ShowPart(HWND hwnd, const RECT& part, HRGN own) {
    HRGN frame = CreateRectRgnIndirect(&part);
    if (own != nullptr) CombineRgn(frame, frame, own, RGN_AND);
    // SetWindowRgn takes the region over, so each frame makes a new one and does not delete it.
    SetWindowRgn(hwnd, frame, TRUE);
    UpdateWindow(hwnd);
}

void ShowFinal(HWND hwnd, DWORD flags) {
    if (flags & AW_HIDE)
        ShowWindow(hwnd, SW_HIDE);
    else
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                         ((flags & AW_ACTIVATE) ? 0u : SWP_NOACTIVATE));
}

}  // namespace

namespace tarvex::user {

void SetWindowAnimation(bool on, void (*wait)(DWORD milliseconds)) {
    // Stored before the switch, so a thread that sees animation on also finds the wait function.
    g_wait.store(wait);
    g_animationOn.store(on);
}

bool WindowAnimationOn() { return g_animationOn.load(); }

}  // namespace tarvex::user

BOOL AnimateWindow(HWND hwnd, DWORD time, DWORD flags) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const LONG style = GetWindowLong(hwnd, GWL_STYLE);
    const bool visible = (style & WS_VISIBLE) != 0;
    const bool hide = (flags & AW_HIDE) != 0;
    const DWORD directions = AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE | AW_VER_NEGATIVE;
    if (visible != hide || (!(flags & (directions | AW_CENTER | AW_BLEND))) ||
        ((flags & AW_BLEND) && (style & WS_CHILD))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // 205 ms gives 20 frames with a pause of 10 ms; below 20 ms there are fewer than two, and the
    // window changes at once.
    const DWORD frames = time / kFrameMilliseconds;
    if (!tarvex::user::WindowAnimationOn() || (flags & AW_BLEND) || frames < 2) {
        ShowFinal(hwnd, flags);
        return TRUE;
    }
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    HRGN own = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(hwnd, own) == ERROR) {
        DeleteObject(own);
        own = nullptr;
    }
    const DWORD pause = std::max<DWORD>(1, time / frames);
    // Hiding skips step 0, as the whole window is already on screen.
    for (DWORD i = hide ? 1 : 0; i < frames; ++i) {
        const double shown =
            hide ? 1.0 - static_cast<double>(i) / frames : static_cast<double>(i) / frames;
        ShowPart(hwnd, RevealedPart(w, h, flags, shown), own);
        // Shown only once the empty first region is set, so the full window does not flash up.
        if (!hide && i == 0) ShowFinal(hwnd, flags);
        if (!IsWindow(hwnd)) break;  // a handler destroyed it meanwhile
        Wait(pause);
    }
    if (!IsWindow(hwnd)) {
        if (own != nullptr) DeleteObject(own);
        return TRUE;
    }
    // Hidden before its region is restored, or the whole window would reappear for a moment.
    if (hide) ShowFinal(hwnd, flags);
    SetWindowRgn(hwnd, own, TRUE);  // the window owns its region again
    return TRUE;
}
