// Internal state of the window manager, shared by its source files. One lock guards all of it;
// window procedures, hooks and timer procedures are always called with the lock released.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_surface.h"
#include "platform/window.h"

namespace tarvex::user::detail {

// The lock, with a per-thread depth so that calls out to window procedures can check that they
// do not happen under it.
std::recursive_mutex& Mutex();
int& LockDepth();
class Lock {
public:
    Lock() : lock_(Mutex()) { ++LockDepth(); }
    ~Lock() {
        if (lock_.owns_lock()) --LockDepth();
    }
    void unlock() {
        --LockDepth();
        lock_.unlock();
    }
    void lock() {
        lock_.lock();
        ++LockDepth();
    }
    std::unique_lock<std::recursive_mutex>& raw() { return lock_; }

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

struct ClassInfo {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSm = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    LPCSTR menuName = nullptr;
    std::vector<BYTE> extra;
    int windows = 0;
};

struct ScrollBar {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabledArrows = 0;
};

struct Window {
    HWND handle = nullptr;
    ClassInfo* cls = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    Window* parent = nullptr;  // null for top-level windows
    Window* owner = nullptr;
    std::vector<Window*> children;  // z-order, top first
    RECT rect{};    // window rectangle in the parent's client coordinates (screen for top-level)
    RECT client{};  // client rectangle, same coordinates
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    std::vector<BYTE> extra;
    DWORD thread = 0;
    std::map<std::string, HANDLE> props;
    HRGN windowRgn = nullptr;
    // Painting: update region in client coordinates (null = valid).
    HRGN update = nullptr;
    bool erase = false;
    bool ncPaint = false;
    bool internalPaint = false;
    bool painting = false;
    bool redrawOff = false;
    // Top-level windows: the backing surface.
    HBITMAP surface = nullptr;
    HDC ownDc = nullptr;
    // Layered windows.
    bool layeredSet = false;
    bool perPixel = false;
    BYTE alpha = 255;
    bool keyed = false;
    COLORREF key = 0;
    // Placement.
    RECT normalRect{};
    ScrollBar scroll[2];
    bool destroying = false;
    bool created = false;
};

struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
    DWORD senderThread = 0;
    bool notify = false;  // SendNotifyMessage: nobody waits
    bool done = false;
    LRESULT result = 0;
};

struct RoutedInput {
    InputEvent event;
    HWND target = nullptr;
    int hit = HTCLIENT;
};

struct Queue {
    DWORD thread = 0;
    std::condition_variable_any cv;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::deque<MSG> posted;
    std::deque<MSG> input;           // converted hardware messages
    std::deque<RoutedInput> routed;  // raw input routed here, not yet converted
    bool quit = false;
    int quitCode = 0;
    DWORD msgTime = 0;
    POINT msgPos{0, 0};
    std::vector<std::shared_ptr<SentMessage>> receiving;  // sends being processed, innermost last
    bool alive = true;
    // The queue's thread is blocked on `cv` (only the queue's own thread waits on it). Set and
    // cleared under the lock around the wait; the thread looks at its queue under the same lock
    // before it waits, so a poster that finds it false may leave the wake out.
    bool waiting = false;
    // The queue's thread is in MsgWaitForMultipleObjects: it sleeps on the kernel objects'
    // condition instead, which a wake reaches through tarvex::message_input_arrived().
    bool objectWaiting = false;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
    DWORD thread = 0;
};

struct Hook {
    HHOOK handle = nullptr;
    int type = 0;
    HOOKPROC proc = nullptr;
    DWORD thread = 0;  // 0: every thread
};

struct DcInfo {
    HWND hwnd = nullptr;
    bool window = false;  // whole window, not only the client area
    bool own = false;
    bool paint = false;
};

struct Tracking {
    HWND hwnd = nullptr;
    DWORD flags = 0;
    DWORD hoverTime = 400;
    DWORD hoverStart = 0;
    POINT hoverPoint{0, 0};
};

struct Caret {
    HWND hwnd = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{0, 0};
    int hideCount = 1;
    bool drawn = false;
};

struct State {
    std::unordered_map<ULONG_PTR, std::unique_ptr<Window>> windows;
    std::vector<Window*> topLevels;  // z-order, top first
    ULONG_PTR nextHandle = 0x10010;
    std::vector<std::unique_ptr<ClassInfo>> classes;
    ATOM nextAtom = 0xC000;
    std::map<std::string, UINT> registeredMessages;
    UINT nextMessage = 0xC100;
    std::unordered_map<DWORD, std::shared_ptr<Queue>> queues;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7F00;
    std::vector<Hook> hooks;
    ULONG_PTR nextHook = 0x100;
    std::unordered_map<HDC, DcInfo> dcs;
    std::deque<InputEvent> raw;
    // The thread taking the oldest raw event to its window (0: none). One thread at a time takes
    // raw input, and the next event stays in `raw` until the one before is in its window's queue:
    // input reaches windows in the order it came even when several threads pump messages.
    DWORD rawTaker = 0;
    // Input state.
    POINT cursorPos{0, 0};
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    BYTE keys[256] = {};       // as seen by messages retrieved
    BYTE asyncKeys[256] = {};  // as injected
    // Alt went down and no other key since (as retrieved): only then does its release open the
    // menu bar, whoever took the keys in between (a program's loop may keep them from windows).
    bool altAlone = false;
    HCURSOR cursor = nullptr;
    int cursorShow = 0;
    UINT doubleClickTime = 500;
    UINT lastClickMsg = 0;
    HWND lastClickHwnd = nullptr;
    DWORD lastClickTime = 0;
    POINT lastClickPos{0, 0};
    Tracking tracking;
    Caret caret;
    HWND mouseOver = nullptr;
    int mouseOverHit = HTNOWHERE;
    SIZE screen{1024, 768};
    RECT workArea{0, 0, 1024, 768};
    bool workAreaSet = false;
    // Window updates locked (LockWindowUpdate): the window (or the desktop pseudo handle, for
    // every window) whose DCs draw nothing unless asked with DCX_LOCKWINDOWUPDATE, and the
    // top-level windows that tried to draw meanwhile (repainted at the unlock).
    HWND lockedWindow = nullptr;
    std::vector<HWND> drawnWhileLocked;
    // What the screen DC draws: a screen-sized picture combined with the windows by exclusive
    // or (see platform/window.h, ScreenOverlay); made at the first screen DC.
    HBITMAP screenOverlay = nullptr;
    bool dragFullWindows = false;
    int cascade = 0;
    Presenter* presenter = nullptr;
    Clock clock;
};

State& S();

// Frees every window of a thread that has ended, without messages; returns the top-level ones.
std::vector<HWND> ReleaseThreadWindows(DWORD thread);

// Lookups (lock held).
Window* Find(HWND hwnd);
Window* Top(Window* w);
bool IsVisibleChain(const Window* w);
RECT ScreenRect(const Window* w);     // window rectangle in screen coordinates
RECT ScreenClient(const Window* w);   // client rectangle in screen coordinates
POINT ClientOrigin(const Window* w);  // screen
std::shared_ptr<Queue> QueueFor(DWORD thread, bool create);
std::shared_ptr<Queue> CurrentQueue();
void WakeAll();
// Under the lock: `q` when its thread waits on its queue, else null (the thread looks at its
// queue again before it waits). Hand the result to WakeQueue once the lock is released, so the
// woken thread does not run into the lock its waker still holds.
std::shared_ptr<Queue> QueueToWake(const std::shared_ptr<Queue>& q);
// Wakes the thread of `q`; null wakes nothing.
void WakeQueue(const std::shared_ptr<Queue>& q);
DWORD CurrentThread();

// Calls (lock released by the caller).
LRESULT CallProcedure(HWND hwnd, WNDPROC proc, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT SendToWindow(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);  // direct, with hooks
void NotifyPresenter(HWND topLevel);
void NotifyDestroyed(HWND topLevel);
// The notification-area icons of a window that is being destroyed go away (registry unlocked).
void ForgetNotifyIcons(HWND hwnd);

// Painting (lock held).
// Adds `clientRegion` (all of the client area when null) to `w`'s update region; with `children`
// the part over each visible child goes to that child too. A window without WS_CLIPCHILDREN draws
// over all that lies below it, so below such a window every descendant under the region is
// invalidated; `descend` does so from `w` down whatever the styles (RDW_ALLCHILDREN).
void InvalidateLocked(Window* w, HRGN clientRegion, bool erase, bool children, bool frame,
                      bool descend = false);
// What a window leaves uncovered when it moves, hides, goes or changes parent: `rect` (in the
// parent's client coordinates) in the parent and in every window below it there, however deep,
// whatever their WS_CLIPCHILDREN.
void InvalidateUncovered(Window* parent, const RECT& rect);
void InvalidateWhole(Window* w, bool erase);
void EnsureSurface(Window* top);
HRGN VisibleRegion(Window* w, bool client);  // in top-level surface coordinates, caller deletes
void ReleaseWindowDcs(Window* w);
Window* FindPaintWindow(DWORD thread, HWND filter);
void DrawCaretLocked(bool on);

// Whether raw input waits that a thread may take now (lock held).
bool RawInputWaiting();
// Whether the Alt key last retrieved went down with no other key pressed since.
bool AltPressedAlone();
// Input (lock released).
bool RouteInput(
    Queue& q);  // converts routed or raw input for this thread; true if a message was queued
void ForgetWindowInput(Window* w);
void SetActiveInternal(HWND hwnd, UINT how);
void ActivateOtherThan(HWND hwnd);
bool HoverDue(DWORD thread, MSG* out, DWORD now);

// Non-client (lock held).
RECT NcBorders(DWORD style, DWORD exStyle, int& caption);
int DefaultHitTest(Window* w, POINT screen);
void PaintNonClient(HWND hwnd);
// Draws only the scroll bars (and the grip between them) of the non-client area.
void PaintScrollBars(HWND hwnd);
LRESULT DefaultNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM lparam);
LRESULT DefaultSysCommand(HWND hwnd, WPARAM cmd, LPARAM lparam);
void DrawScrollBars(HWND hwnd, HDC windowDc);

// Messages.
// GetMessage for the manager's own modal loops: false on WM_QUIT, which is posted again so that
// the program's loop still sees it.
bool ModalGet(MSG* msg);
bool PeekInternal(MSG* msg, HWND hwnd, UINT fmin, UINT fmax, UINT flags);
bool ProcessSent(Queue& q);  // lock released; true if something was processed
void WaitForWork(Queue& q, DWORD timeoutMs);
DWORD NextTimerDue(DWORD thread, DWORD now, bool& any);
void KillWindowTimers(HWND hwnd);
WPARAM KeyFlags();

}  // namespace tarvex::user::detail
