// The window manager: window classes and windows, per-thread message queues, sending and
// posting, timers, input routing, invalidation and painting, non-client areas and scroll bars.
//
// Every window belongs to the thread that created it; its window procedure runs on that thread.
// Windows draw into one backing surface per top-level window; a display (platform/display)
// presents those surfaces and feeds input back through tarvex::user::InjectInput.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/win_types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
TARVEX_DECLARE_HANDLE(HDWP);

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using WNDCLASSA = WNDCLASS;

struct WNDCLASSEX {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};
using WNDCLASSEXA = WNDCLASSEX;

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The scroll bars of a window as objects (GetScrollBarInfo), and the states of rgstate[0].
constexpr LONG OBJID_CLIENT = -4;
constexpr LONG OBJID_VSCROLL = -5;
constexpr LONG OBJID_HSCROLL = -6;
constexpr DWORD STATE_SYSTEM_UNAVAILABLE = 0x00000001;
constexpr DWORD STATE_SYSTEM_INVISIBLE = 0x00008000;

struct SCROLLBARINFO {
    DWORD cbSize;
    RECT rcScrollBar;   // screen coordinates
    int dxyLineButton;  // an arrow's length along the bar
    int xyThumbTop;     // the thumb's ends, pixels from the bar's start
    int xyThumbBottom;
    int reserved;
    DWORD rgstate[6];  // [0] the bar, [1] .. [5] its parts
};
using PSCROLLBARINFO = SCROLLBARINFO*;

struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

struct CWPRETSTRUCT {
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// Class names may be atoms: MAKEINTATOM(atom).
inline LPCSTR MAKEINTATOM(ATOM atom) {
    return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(atom));
}
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

// ---- Classes ------------------------------------------------------------------------------
// Classes are per module (hInstance). Registering a name again in the same module succeeds,
// returning the existing atom, only when the window procedure is the same; otherwise it fails.
ATOM RegisterClass(const WNDCLASS* wc);
ATOM RegisterClassEx(const WNDCLASSEX* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out);
BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* out);
int GetClassName(HWND hwnd, LPSTR out, int size);
ULONG_PTR GetClassLongPtr(HWND hwnd, int index);
ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);
inline DWORD GetClassLong(HWND hwnd, int index) {
    return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}

// ---- Windows ------------------------------------------------------------------------------
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a top-level window
HWND GetAncestor(HWND hwnd, UINT flags);
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetDesktopWindow();
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lparam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lparam);
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lparam);
HWND FindWindow(LPCSTR className, LPCSTR windowName);
HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId);

LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}
inline LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR out, int size);
int GetWindowTextLength(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int cmd);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                    UINT flags);
BOOL EndDeferWindowPos(HDWP info);
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* out);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns TRUE when the window was disabled before

BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, LPRECT rect);  // (0, 0, width, height)
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
inline BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);  // point in parent's client coordinates
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE GetProp(HWND hwnd, LPCSTR name);
HANDLE RemoveProp(HWND hwnd, LPCSTR name);

// The window takes ownership of the region (window coordinates); null removes it.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN out);

// Layered windows (WS_EX_LAYERED top-level windows).
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
// Replaces the window's picture by the source DC's pixels at `srcPoint` (per-pixel alpha with
// ULW_ALPHA and an AC_SRC_ALPHA blend: premultiplied); moves and sizes it if given.
BOOL UpdateLayeredWindow(HWND hwnd, HDC screenDc, POINT* pos, SIZE* size, HDC srcDc,
                         POINT* srcPoint, COLORREF key, BLENDFUNCTION* blend, DWORD flags);

// ---- Messages -----------------------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT flags, UINT timeout,
                        DWORD_PTR* result);
BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);  // -1 on error
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL InSendMessage();
BOOL ReplyMessage(LRESULT result);
DWORD GetMessageTime();
DWORD GetMessagePos();
DWORD GetQueueStatus(UINT flags);
UINT RegisterWindowMessage(LPCSTR name);

HHOOK SetWindowsHookEx(int type, HOOKPROC proc, HINSTANCE instance, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);

// ---- Timers -------------------------------------------------------------------------------
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---- Input --------------------------------------------------------------------------------
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
SHORT GetKeyState(int vkey);
SHORT GetAsyncKeyState(int vkey);
BOOL GetKeyboardState(BYTE* state);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
int ShowCursor(BOOL show);
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);
SHORT VkKeyScan(CHAR ch);
BOOL DragDetect(HWND hwnd, POINT point);

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
UINT GetCaretBlinkTime();

// ---- Painting -----------------------------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
int ReleaseDC(HWND hwnd, HDC dc);
// Shows what DCs still held (a drag loop keeps the screen DC) have drawn so far: the display is
// told of their windows and of the screen overlay. Threads do it themselves before they wait for
// messages, so an outline drawn between two mouse moves shows while the drag goes on.
BOOL GdiFlush();
HWND WindowFromDC(HDC dc);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
// Draws the window (with PW_CLIENTONLY its client area) and its children into `target` at its
// origin, each painting itself anew first, so the picture holds neither a window laid over it
// nor the screen's edge where it reaches off the screen; the same pixels as the screen shows
// where nothing covers it. FALSE for no window, a hidden one or a null target.
constexpr UINT PW_CLIENTONLY = 0x1;
BOOL PrintWindow(HWND hwnd, HDC target, UINT flags);
BOOL LockWindowUpdate(HWND hwnd);

// ---- Non-client area, scroll bars, metrics ------------------------------------------------
int GetSystemMetrics(int index);
BOOL SystemParametersInfo(UINT action, UINT param, PVOID data, UINT winIni);
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
// A window's own scroll bar (OBJID_VSCROLL or OBJID_HSCROLL) as the system lays it out: its
// rectangle on the screen, the arrows' length and the thumb's ends from the bar's start;
// rgstate[0] says STATE_SYSTEM_INVISIBLE for a window without that bar and
// STATE_SYSTEM_UNAVAILABLE for a bar without a thumb. FALSE for another object, a null record
// or one whose cbSize is not sizeof(SCROLLBARINFO), and for a handle that is no window.
BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// ---- Services for displays and tests (tarvex::user) ---------------------------------------
namespace tarvex::user {

// The clock behind message times, timers, double clicks and hover. Replaceable for tests.
using Clock = std::function<DWORD()>;
void SetClock(Clock clock);  // an empty function restores the real tick count
DWORD Now();

// Wakes the threads waiting for a timer or hover to fall due: call after the clock set by
// SetClock moved on.
void ClockMoved();

// Raw input, as a display receives it. Coordinates are screen coordinates.
// Deactivate: the input focus went to another program (a display tells it so); the process's
// active window loses activation, its top-level windows get WM_ACTIVATEAPP (FALSE) and the focus
// is dropped, on the active window's thread.
// Activate: the input focus came back from another program to our top-level window `hwnd`. When
// the process has no active window, that window (if visible and enabled) becomes active on its
// own thread: the thread's top-level windows get WM_ACTIVATEAPP (TRUE) and the window takes the
// focus as any activation gives it. With an active window already, nothing changes.
enum class InputKind {
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    HWheel,
    KeyDown,
    KeyUp,
    Char,
    Deactivate,
    Activate
};
struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    POINT pt{0, 0};
    int button = 0;  // 0 left, 1 right, 2 middle, 3 x1, 4 x2
    int delta = 0;   // wheel, in WHEEL_DELTA units per notch
    int vkey = 0;    // keys
    UINT ch = 0;     // Char: a character the display already translated (bytes of the code page)
    HWND hwnd = nullptr;  // Activate: the window the display gave the focus to
};
// Queues raw input for routing. Routing (capture, hit testing, activation, focus) happens on
// the receiving thread when it next reads messages, as with the system's raw input queue.
void InjectInput(const InputEvent& event);

// What a display needs to present the desktop: visible top-level windows bottom to top.
struct Layer {
    HWND hwnd = nullptr;
    RECT rect{};                // screen coordinates
    HBITMAP surface = nullptr;  // the window's backing surface (window coordinates)
    HRGN region = nullptr;      // window region (window coordinates) or null; owned by the window
    bool layered = false;
    bool perPixelAlpha = false;  // UpdateLayeredWindow with ULW_ALPHA
    BYTE alpha = 255;
    bool colourKeyed = false;
    COLORREF colourKey = 0;
    bool popup = false;  // WS_POPUP or tool window: override-redirect on X
    std::string title;
};
// Calls `visit` for every visible top-level window from the bottom of the z-order to the top,
// with the window manager locked: the visitor must not call back into it.
void VisitLayers(const std::function<void(const Layer&)>& visit);
// What the screen DC (GetDC(NULL), GetDCEx of the desktop) has drawn: a screen-sized 32-bit
// picture that the displays combine with the windows by exclusive or (its colour bits; black
// changes nothing). Drag outlines are drawn there with PATINVERT and erased by drawing them again,
// which leaves the screen exactly as it was. Null until a screen DC was first taken.
HBITMAP ScreenOverlay();

// A display's observer: told when a top-level window changes. Calls come on any thread, with
// the window manager unlocked.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void WindowChanged(HWND topLevel) = 0;  // surface, place or visibility changed
    virtual void WindowDestroyed(HWND topLevel) = 0;
    virtual void CursorChanged(HCURSOR cursor) { (void)cursor; }
    // A screen DC was released or flushed (GdiFlush): the screen overlay (ScreenOverlay) may
    // have changed. Called on the thread that drew, between its drawing, so the picture may be
    // read here.
    virtual void ScreenOverlayChanged() {}
};
void SetPresenter(Presenter* presenter);

// Desktop size (the screen): default 1024 x 768; the work area follows unless set.
void SetScreenSize(int width, int height);
SIZE ScreenSize();

// Standard cursor id (32512 ...) of a cursor handle, 0 for others.
int StandardCursorId(HCURSOR cursor);

// True when the calling thread's queue holds nothing to do (no sent, posted, input, paint or
// due timer).
bool QueueIdle();

// Waits until the calling thread's queue has something to do, at most `timeoutMs`; true if it has.
bool WaitForMessages(DWORD timeoutMs);

// Finds the first window (depth first, top-level windows in z-order) matching every given
// criterion; null for none.
HWND FindWindowBy(const char* className, const int* id, const char* text);

}  // namespace tarvex::user
