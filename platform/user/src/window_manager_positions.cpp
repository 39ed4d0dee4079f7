// Placement and z-order (SetWindowPos and its friends), showing, enabling and coordinates:
// window and client rectangles, mapping points, and which window lies under a point.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/clipboard.h"
#include "platform/last_error.h"
#include "platform/threads.h"
#include "platform/window_placement.h"
#include "user_internal.h"
#include "window_manager_internal.h"

namespace tarvex::user::detail {

void SendMinMax(HWND hwnd, MINMAXINFO& mmi) {
    SIZE scr = tarvex::user::ScreenSize();
    mmi.ptMaxSize = {scr.cx, scr.cy};
    mmi.ptMaxPosition = {0, 0};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (w) {
            int caption = 0;
            RECT b = NcBorders(w->style, w->exStyle, caption);
            RECT wa = S().workArea;
            mmi.ptMaxSize = {wa.right - wa.left + b.left + b.right,
                             wa.bottom - wa.top + b.top + b.bottom};
            mmi.ptMaxPosition = {wa.left - b.left, wa.top - b.top};
        }
    }
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
}

}  // namespace tarvex::user::detail

using namespace tarvex::user;
using namespace tarvex::user::detail;

// ---- Placement ----------------------------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    bool wasVisible;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasVisible = w->style & WS_VISIBLE;
        if (flags & SWP_NOMOVE) {
            pos.x = w->rect.left;
            pos.y = w->rect.top;
        }
        if (flags & SWP_NOSIZE) {
            pos.cx = w->rect.right - w->rect.left;
            pos.cy = w->rect.bottom - w->rect.top;
        }
        if ((flags & SWP_SHOWWINDOW) && wasVisible) pos.flags &= ~SWP_SHOWWINDOW;
        if ((flags & SWP_HIDEWINDOW) && !wasVisible) pos.flags &= ~SWP_HIDEWINDOW;
        if (!(flags & SWP_NOMOVE) && x == w->rect.left && y == w->rect.top) pos.flags |= SWP_NOMOVE;
        if (!(flags & SWP_NOSIZE) && cx == w->rect.right - w->rect.left &&
            cy == w->rect.bottom - w->rect.top)
            pos.flags |= SWP_NOSIZE;
    }
    if (!(pos.flags & SWP_NOSENDCHANGING))
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (pos.cx < 0) pos.cx = 0;
    if (pos.cy < 0) pos.cy = 0;
    RECT newRect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    RECT oldRect, oldClient;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        oldRect = w->rect;
        oldClient = w->client;
    }
    bool sizeChanged = (newRect.right - newRect.left != oldRect.right - oldRect.left) ||
                       (newRect.bottom - newRect.top != oldRect.bottom - oldRect.top);
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    RECT newClient = oldClient;
    OffsetRect(&newClient, newRect.left - oldRect.left, newRect.top - oldRect.top);
    if (sizeChanged || (pos.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS p{};
        p.rgrc[0] = newRect;
        p.rgrc[1] = oldRect;
        p.rgrc[2] = oldClient;
        p.lppos = &pos;
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
        newClient = p.rgrc[0];
        if (newClient.right < newClient.left) newClient.right = newClient.left;
        if (newClient.bottom < newClient.top) newClient.bottom = newClient.top;
    }
    bool activate = false;
    HWND topHandle, oldTopAbove = nullptr;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        Window* parent = w->parent;
        bool visibleBefore = IsVisibleChain(w);
        if (parent && visibleBefore && (moved || sizeChanged || (pos.flags & SWP_HIDEWINDOW))) {
            // What the window leaves uncovered: the parent and the siblings under the old place.
            InvalidateUncovered(parent, oldRect);
        }
        bool clientSized = (newClient.right - newClient.left != oldClient.right - oldClient.left) ||
                           (newClient.bottom - newClient.top != oldClient.bottom - oldClient.top);
        bool clientMoved = newClient.left != oldClient.left || newClient.top != oldClient.top;
        w->rect = newRect;
        w->client = newClient;
        if (!clientSized) pos.flags |= 0x0800;  // no client size change
        if (!clientMoved) pos.flags |= 0x1000;  // no client move
        if (!(pos.flags & SWP_NOZORDER)) {
            if (!parent) {
                if (pos.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
                if (pos.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
            }
            Link(w, pos.hwndInsertAfter);
            if (parent) InvalidateWhole(w, true);
        }
        if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
        if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
        bool visibleAfter = IsVisibleChain(w);
        if (visibleAfter && !(pos.flags & SWP_NOREDRAW)) {
            if (!visibleBefore || (pos.flags & SWP_FRAMECHANGED)) {
                InvalidateWhole(w, true);
            } else if (sizeChanged || (parent && moved)) {
                UINT cs = w->cls->style;
                bool whole = parent && moved;
                if ((cs & CS_HREDRAW) &&
                    newClient.right - newClient.left != oldClient.right - oldClient.left)
                    whole = true;
                if ((cs & CS_VREDRAW) &&
                    newClient.bottom - newClient.top != oldClient.bottom - oldClient.top)
                    whole = true;
                if (whole) {
                    InvalidateWhole(w, true);
                } else {
                    // Only what was not there before needs painting; the frame moves with the size.
                    w->ncPaint = true;
                    int ow = oldClient.right - oldClient.left,
                        oh = oldClient.bottom - oldClient.top;
                    HRGN all = CreateRectRgn(0, 0, newClient.right - newClient.left,
                                             newClient.bottom - newClient.top);
                    HRGN kept = CreateRectRgn(0, 0, ow, oh);
                    CombineRgn(all, all, kept, RGN_DIFF);
                    InvalidateLocked(w, all, true, true, false);
                    DeleteObject(all);
                    DeleteObject(kept);
                }
            }
        }
        Window* top = Top(w);
        // A hidden window's surface is sized when something draws on it or shows it (every DC
        // and the composition make sure of it): a list resized item by item while closed would
        // otherwise get a new surface per item.
        if (!top->parent && top == w && visibleAfter) EnsureSurface(top);
        topHandle = top->handle;
        if ((pos.flags & SWP_SHOWWINDOW) && !parent && !(pos.flags & SWP_NOACTIVATE) &&
            !(w->exStyle & WS_EX_NOACTIVATE))
            activate = true;
        if ((pos.flags & SWP_HIDEWINDOW) && S().active == hwnd) oldTopAbove = hwnd;
        if (!(pos.flags & SWP_NOZORDER) && !parent && !(pos.flags & SWP_NOACTIVATE) &&
            S().active != hwnd && visibleAfter && !(w->exStyle & WS_EX_NOACTIVATE) &&
            !(pos.flags & SWP_SHOWWINDOW))
            activate = pos.hwndInsertAfter == HWND_TOP;
    }
    if (activate) SetActiveInternal(hwnd, WA_ACTIVE);
    if (oldTopAbove) ActivateOtherThan(hwnd);
    if (pos.flags & SWP_HIDEWINDOW) {
        HWND cap = GetCapture();
        if (cap && (cap == hwnd || IsChild(hwnd, cap))) ReleaseCapture();
    }
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    NotifyPresenter(topHandle);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {
struct DeferInfo {
    std::vector<WINDOWPOS> list;
};
std::mutex g_deferMu;
std::map<HDWP, std::unique_ptr<DeferInfo>> g_defers;
ULONG_PTR g_nextDefer = 0x2000;
}  // namespace

HDWP BeginDeferWindowPos(int count) {
    if (count < 0) return nullptr;
    std::lock_guard<std::mutex> g(g_deferMu);
    HDWP h = reinterpret_cast<HDWP>(g_nextDefer);
    g_nextDefer += 4;
    g_defers[h] = std::make_unique<DeferInfo>();
    return h;
}

HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                    UINT flags) {
    if (!IsWindow(hwnd)) return nullptr;
    std::lock_guard<std::mutex> g(g_deferMu);
    auto it = g_defers.find(info);
    if (it == g_defers.end()) return nullptr;
    for (auto& p : it->second->list)
        if (p.hwnd == hwnd) {
            p = WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags};
            return info;
        }
    it->second->list.push_back(WINDOWPOS{hwnd, insertAfter, x, y, cx, cy, flags});
    return info;
}

BOOL EndDeferWindowPos(HDWP info) {
    std::unique_ptr<DeferInfo> d;
    {
        std::lock_guard<std::mutex> g(g_deferMu);
        auto it = g_defers.find(info);
        if (it == g_defers.end()) return FALSE;
        d = std::move(it->second);
        g_defers.erase(it);
    }
    BOOL ok = TRUE;
    for (auto& p : d->list)
        if (!SetWindowPos(p.hwnd, p.hwndInsertAfter, p.x, p.y, p.cx, p.cy, p.flags)) ok = FALSE;
    return ok;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* out) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !out) return FALSE;
    out->length = sizeof(WINDOWPLACEMENT);
    out->flags = 0;
    out->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                   : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                              : SW_SHOWNORMAL;
    out->ptMinPosition = {-1, -1};
    out->ptMaxPosition = {-1, -1};
    out->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const RECT normal = placement->rcNormalPosition;
    bool restored;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        w->normalRect = normal;
        restored = !(w->style & (WS_MINIMIZE | WS_MAXIMIZE));
    }
    if (restored)
        SetWindowPos(hwnd, nullptr, normal.left, normal.top, normal.right - normal.left,
                     normal.bottom - normal.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    DWORD style;
    bool child;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        style = w->style;
        child = w->style & WS_CHILD;
    }
    bool wasVisible = style & WS_VISIBLE;
    UINT flags = SWP_NOSIZE | SWP_NOMOVE;
    if (child) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    RECT target{};
    bool resize = false;
    DWORD newState = style & (WS_MINIMIZE | WS_MAXIMIZE);
    switch (cmd) {
        case SW_HIDE:
            if (!wasVisible) return FALSE;
            SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return TRUE;
        case SW_SHOWNOACTIVATE:
        case SW_SHOWNA:
        case SW_SHOWMINNOACTIVE:
            flags |= SWP_NOACTIVATE | SWP_NOZORDER;
            if (cmd == SW_SHOWMINNOACTIVE) newState = WS_MINIMIZE;
            if (cmd == SW_SHOWNOACTIVATE && (style & WS_MINIMIZE)) newState = 0;
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            newState = WS_MINIMIZE;
            if (cmd == SW_MINIMIZE) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
            break;
        case SW_SHOWMAXIMIZED:
            newState = WS_MAXIMIZE;
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
        case SW_SHOWDEFAULT:
            newState = 0;
            break;
        case SW_SHOW:
        default:
            break;
    }
    if (newState != (style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        resize = true;
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        if (!(style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->rect;
        if (newState == WS_MAXIMIZE) {
            lock.unlock();
            MINMAXINFO mmi{};
            SendMinMax(hwnd, mmi);
            target = {mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                      mmi.ptMaxPosition.x + mmi.ptMaxSize.x, mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
            lock.lock();
            w = Find(hwnd);
            if (!w) return FALSE;
        } else if (newState == WS_MINIMIZE) {
            int cw = GetSystemMetrics(SM_CXMINIMIZED), ch = GetSystemMetrics(SM_CYMINIMIZED);
            target = {w->rect.left, w->rect.top, w->rect.left + cw, w->rect.top + ch};
        } else {
            target = w->normalRect;
        }
        w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | newState;
        flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
        flags |= SWP_FRAMECHANGED;
    }
    if (!wasVisible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        flags |= SWP_SHOWWINDOW;
    }
    if (!wasVisible || resize)
        SetWindowPos(hwnd, HWND_TOP, target.left, target.top, target.right - target.left,
                     target.bottom - target.top, flags);
    if (newState == WS_MINIMIZE && resize && GetActiveWindow() == hwnd) ActivateOtherThan(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasDisabled = w->style & WS_DISABLED;
        if (wasDisabled == !enable) return wasDisabled;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    if (!enable) {
        HWND foc = GetFocus();
        if (foc && (foc == hwnd || IsChild(hwnd, foc))) SetFocus(nullptr);
        HWND cap = GetCapture();
        if (cap && (cap == hwnd || IsChild(hwnd, cap))) ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

// ---- Coordinates --------------------------------------------------------------------------

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = ScreenRect(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !point) return FALSE;
    POINT o = ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !point) return FALSE;
    POINT o = ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    Lock lock;
    POINT a{0, 0}, b{0, 0};
    if (from && from != GetDesktopWindow()) {
        Window* w = Find(from);
        if (!w) return 0;
        a = ClientOrigin(w);
    }
    if (to && to != GetDesktopWindow()) {
        Window* w = Find(to);
        if (!w) return 0;
        b = ClientOrigin(w);
    }
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    int caption = 0;
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) ||
        (exStyle & WS_EX_DLGMODALFRAME))
        exStyle |= WS_EX_WINDOWEDGE;
    RECT b = NcBorders(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle, caption);
    rect->left -= b.left;
    rect->top -= b.top;
    rect->right += b.right;
    rect->bottom += b.bottom;
    if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

namespace {

bool RectContains(Window* w, POINT screen) {
    RECT r = ScreenRect(w);
    if (!PtInRect(&r, screen)) return false;
    if (w->windowRgn && !PtInRegion(w->windowRgn, screen.x - r.left, screen.y - r.top))
        return false;
    return true;
}

Window* ChildAt(Window* w, POINT screen, UINT skip) {
    RECT c = ScreenClient(w);
    if (!PtInRect(&c, screen)) return w;
    for (Window* k : w->children) {
        if (!(k->style & WS_VISIBLE)) continue;
        if ((k->style & WS_DISABLED) && (skip & CWP_SKIPDISABLED)) continue;
        if ((k->exStyle & WS_EX_TRANSPARENT) && (skip & CWP_SKIPTRANSPARENT)) continue;
        if (RectContains(k, screen)) return k;
    }
    return w;
}

}  // namespace

namespace tarvex::user::detail {
// The deepest visible, enabled window under a screen point (disabled children leave the point
// to their parent, as with the platform).
Window* WindowAt(POINT screen) {
    for (Window* t : S().topLevels) {
        if (!(t->style & WS_VISIBLE) || (t->style & WS_MINIMIZE)) continue;
        if (!RectContains(t, screen)) continue;
        if (t->layeredSet && t->exStyle & WS_EX_TRANSPARENT) continue;
        Window* w = t;
        for (;;) {
            Window* k = ChildAt(w, screen, CWP_SKIPDISABLED);
            if (k == w) break;
            w = k;
        }
        return w;
    }
    return nullptr;
}
}  // namespace tarvex::user::detail

HWND WindowFromPoint(POINT point) {
    Lock lock;
    Window* w = WindowAt(point);
    return w ? w->handle : nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    Lock lock;
    Window* p = Find(parent);
    if (!p) return nullptr;
    RECT cr{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&cr, point)) return nullptr;
    POINT o = ClientOrigin(p);
    POINT s{point.x + o.x, point.y + o.y};
    for (Window* k : p->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(k->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (k->style & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (k->exStyle & WS_EX_TRANSPARENT)) continue;
        if (RectContains(k, s)) return k->handle;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}
