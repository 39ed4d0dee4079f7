// Creating and destroying windows, with the order of their messages, and freeing the windows
// of a thread that ends.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/threads.h"
#include "user_internal.h"
#include "window_manager_internal.h"

namespace tarvex::user::detail {

// Creates windows, destroys them on request and frees those of a thread that has ended. FreeWindow
// ends each of these paths under the lock: erasing the table entry deletes the Window itself, so
// callers unlink it first and do not touch it afterwards. Creation and destruction send their
// messages with the lock released, and a handler may destroy windows meanwhile; they therefore
// carry handles across a send and look the window up again.
void FreeWindow(Window* w) {
    auto& s = S();
    if (w->update) DeleteObject(w->update);
    if (w->windowRgn) DeleteObject(w->windowRgn);
    ReleaseWindowDcs(w);
    if (w->surface) DeleteObject(w->surface);
    if (w->cls) w->cls->windows--;
    s.windows.erase(reinterpret_cast<ULONG_PTR>(w->handle));
}

std::vector<HWND> ReleaseThreadWindows(DWORD thread) {
    Lock lock;
    std::vector<HWND> tops;
    std::vector<Window*> doomed;
    for (auto& [k, w] : S().windows)
        if (w->thread == thread) doomed.push_back(w.get());
    // Children of another thread's window can belong to this thread: free subtrees bottom up.
    std::vector<Window*> order;
    // Children are listed before their parent: A with children B and C gives B, C, A.
    std::function<void(Window*)> collect = [&](Window* w) {
        for (Window* c : w->children) collect(c);
        order.push_back(w);
    };
    for (Window* w : doomed) {
        // Only the highest window of this thread in a chain starts a collection, or a lower one
        // would be listed and freed twice. The walk looks past ancestors of other threads because
        // collect takes whole subtrees: with A (thread 5) over B (thread 7) over C (thread 5),
        // only A starts, giving C, B, A.
        bool ancestorDoomed = false;
        for (Window* a = w->parent; a; a = a->parent)
            if (a->thread == thread) ancestorDoomed = true;
        if (!ancestorDoomed) collect(w);
    }
    for (Window* w : order) {
        if (!w->parent) tops.push_back(w->handle);
        ForgetWindowInput(w);
        if (S().caret.hwnd == w->handle) S().caret = Caret{};
        // Windows of other threads may outlive their owner and must not keep a pointer to it.
        for (auto& [k, other] : S().windows)
            if (other->owner == w) other->owner = nullptr;
        Unlink(w);
        w->children.clear();
        FreeWindow(w);
    }
    return tops;
}

}  // namespace tarvex::user::detail

using namespace tarvex::user;
using namespace tarvex::user::detail;

namespace {

// Climbs from the child and tells one ancestor after another, until it meets a window that has no
// parent or carries WS_EX_NOPARENTNOTIFY. Each message names the original child, not the level
// below.
void SendParentNotify(HWND child, UINT event) {
    HWND cur = child;
    for (;;) {
        HWND parent;
        LONG_PTR id;
        {
            Lock lock;
            Window* w = Find(cur);
            if (!w || !w->parent || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
            parent = w->parent->handle;
            id = Find(child)->id;
        }
        SendMessage(parent, WM_PARENTNOTIFY,
                    MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(id)),
                    reinterpret_cast<LPARAM>(child));
        cur = parent;
    }
}

// Sends WM_DESTROY from the top down and records the windows in that order, parents before
// children; DestroyWindow walks the list backwards for the steps that need children first.
void DestroyTree(HWND hwnd, std::vector<HWND>& order) {
    order.push_back(hwnd);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> kids;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return;
        // Copied only after WM_DESTROY, whose handler may have added or removed children; handles
        // are kept because the lock is released before they are used.
        for (Window* c : w->children) kids.push_back(c->handle);
    }
    for (HWND k : kids) {
        Lock lock;
        Window* c = Find(k);
        if (!c || c->destroying) continue;
        // Set under the same lock as the test, so a DestroyWindow on this child from a handler
        // returns FALSE and it is not destroyed twice.
        c->destroying = true;
        lock.unlock();
        DestroyTree(k, order);
    }
}

}  // namespace

// ---- Creation and destruction -------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parentHwnd, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
    Lock lock;
    auto& s = S();
    ClassInfo* cls = FindClass(className, instance);
    if (!cls) return nullptr;
    Window* parent = nullptr;
    Window* owner = nullptr;
    // HWND_MESSAGE counts as no parent: the window becomes an unowned top-level one, and with
    // WS_CHILD creation fails.
    if (parentHwnd && parentHwnd != HWND_MESSAGE) {
        Window* p = Find(parentHwnd);
        if (!p) return nullptr;
        // Without WS_CHILD the given window leads to the owner, which is its top-level ancestor:
        // passing a button inside a dialog makes the dialog the owner.
        if (style & WS_CHILD)
            parent = p;
        else
            owner = Top(p);
    } else if (style & WS_CHILD) {
        return nullptr;  // a child needs a parent
    }
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    w->cls = cls;
    // Counted under the lock that found the class, so it cannot be unregistered in between;
    // FreeWindow takes the count back.
    cls->windows++;
    // The window stays hidden through its creation messages; the style as passed decides at the
    // end whether it is shown.
    w->style = style & ~WS_VISIBLE;
    if (!(style & WS_CHILD)) w->style |= WS_CLIPSIBLINGS;
    w->exStyle = exStyle;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so a plain nonzero test would also
    // match a window with just a border.
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) ||
        (exStyle & WS_EX_DLGMODALFRAME))
        w->exStyle |= WS_EX_WINDOWEDGE;
    w->parent = parent;
    w->owner = owner;
    w->proc = cls->proc;
    w->instance = instance;
    // For a child the menu argument carries its id; for other windows it is a real menu, attached
    // below.
    w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    w->thread = CurrentThread();
    if (windowName && !IS_INTRESOURCE(windowName)) w->text = windowName;
    if (!(style & WS_CHILD)) {
        if (x == CW_USEDEFAULT) {
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            // Both coordinates are replaced, whatever y was. With a step of 24 the third such
            // window lands at 48,48 and the ninth is back at 0,0.
            x = y = (s.cascade++ % 8) * step;
        }
        if (width == CW_USEDEFAULT) {
            width = s.screen.cx * 3 / 4;
            height = s.screen.cy * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
    }
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    w->rect = {x, y, x + width, y + height};
    // Provisional: the real client rectangle comes from WM_NCCALCSIZE.
    w->client = w->rect;
    HWND hwnd = w->handle;
    s.windows.emplace(reinterpret_cast<ULONG_PTR>(hwnd), std::move(owned));
    if (!(style & WS_CHILD) && menu) AttachWindowMenu(hwnd, menu);  // a top-level window's menu bar
    if (parent)
        parent->children.push_back(
            w);  // new children go to the bottom: creation order is tab order
    else
        Link(w, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
    QueueFor(w->thread, true);
    // From here on only the handle is used, because a handler may free the window behind w.
    lock.unlock();

    CREATESTRUCT cs{
        param,      instance,  menu,   parentHwnd, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!(style & WS_CHILD)) {
        MINMAXINFO mmi{};
        SendMinMax(hwnd, mmi);
        if (style & WS_THICKFRAME) {
            // std::clamp needs its low bound not above the high one, so a maximum below the
            // minimum is raised to it: minimum 120, maximum 100 and width 80 give 120. The result
            // goes into both the window and the CREATESTRUCT, so that handlers see the real size.
            int cx = std::clamp<int>(width, mmi.ptMinTrackSize.x,
                                     std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            int cy = std::clamp<int>(height, mmi.ptMinTrackSize.y,
                                     std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
            Lock l2;
            if (Window* ww = Find(hwnd)) {
                ww->rect.right = ww->rect.left + cx;
                ww->rect.bottom = ww->rect.top + cy;
                cs.cx = cx;
                cs.cy = cy;
            }
        }
    }
    // A refused WM_NCCREATE skips WM_DESTROY, while -1 from WM_CREATE sends it before
    // WM_NCDESTROY.
    auto fail = [&](bool sendDestroy) -> HWND {
        if (sendDestroy) SendMessage(hwnd, WM_DESTROY, 0, 0);
        SendMessage(hwnd, WM_NCDESTROY, 0, 0);
        Lock l2;
        if (Window* ww = Find(hwnd)) {
            Unlink(ww);
            FreeWindow(ww);
        }
        return nullptr;
    };
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return fail(false);
    RECT wr;
    {
        Lock l2;
        Window* ww = Find(hwnd);
        if (!ww) return nullptr;
        wr = ww->rect;
    }
    NCCALCSIZE_PARAMS calc{};
    calc.rgrc[0] = wr;
    // With FALSE, lParam is a single RECT that goes in as the window rectangle and comes back as
    // the client rectangle.
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc.rgrc[0]));
    {
        Lock l2;
        Window* ww = Find(hwnd);
        if (!ww) return nullptr;
        ww->client = calc.rgrc[0];
        // A frame larger than the window can turn the rectangle inside out; it collapses to zero
        // size, so WM_SIZE does not report a negative width.
        if (ww->client.right < ww->client.left) ww->client.right = ww->client.left;
        if (ww->client.bottom < ww->client.top) ww->client.bottom = ww->client.top;
        ww->normalRect = ww->rect;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return fail(true);
    RECT client;
    {
        Lock l2;
        Window* ww = Find(hwnd);
        if (!ww) return nullptr;
        ww->created = true;
        client = ww->client;
    }
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(client.right - client.left),
                           static_cast<WORD>(client.bottom - client.top)));
    SendMessage(hwnd, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
    if (style & WS_CHILD) SendParentNotify(hwnd, WM_CREATE);
    if (!IsWindow(hwnd)) return nullptr;
    if (style & WS_VISIBLE) {
        int cmd = (style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                  : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                          : SW_SHOW;
        if (style & WS_MAXIMIZE) {
            Lock l2;
            // Cleared so the window is not marked maximized while it still has its normal size.
            if (Window* ww = Find(hwnd)) ww->style &= ~WS_MAXIMIZE;
        }
        ShowWindow(hwnd, cmd);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    {
        Lock lock;
        Window* w = Find(hwnd);
        // Only the window's own thread may destroy it, and the flag stops a handler that calls
        // DestroyWindow on it again.
        if (!w || w->thread != CurrentThread() || w->destroying) return FALSE;
        w->destroying = true;
    }
    SendParentNotify(hwnd, WM_DESTROY);
    // IsWindowVisible is false under a hidden parent, so the window's own WS_VISIBLE bit is tested
    // too.
    if (IsWindowVisible(hwnd) || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VISIBLE)) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Owned windows go first.
    std::vector<HWND> ownedWindows;
    {
        Lock lock;
        // Collected first, because destroying them changes the table being walked.
        for (auto& [k, other] : S().windows)
            if (other->owner && other->owner->handle == hwnd && !other->destroying)
                ownedWindows.push_back(other->handle);
    }
    // An owned window of another thread is refused there and survives; its owner link is cleared
    // below.
    for (HWND o : ownedWindows) DestroyWindow(o);

    bool wasActive;
    {
        Lock lock;
        wasActive = S().active == hwnd;
    }
    if (wasActive) ActivateOtherThan(hwnd);
    // Capture, focus and tracking leave the tree.
    HWND cap = GetCapture();
    if (cap && (cap == hwnd || IsChild(hwnd, cap))) ReleaseCapture();
    HWND foc = GetFocus();
    if (foc && (foc == hwnd || IsChild(hwnd, foc))) {
        {
            Lock lock;
            // Cleared before the message, so GetFocus no longer returns the window when the
            // handler starts.
            S().focus = nullptr;
        }
        SendMessage(foc, WM_KILLFOCUS, 0, 0);
    }
    {
        Lock lock;
        // Still set when no other window took over the activation.
        if (S().active == hwnd) S().active = nullptr;
        if (S().caret.hwnd == hwnd || (S().caret.hwnd && IsChild(hwnd, S().caret.hwnd)))
            S().caret = Caret{};
    }
    std::vector<HWND> order;
    DestroyTree(hwnd, order);
    // WM_NCDESTROY goes children first, the window itself last.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        KillWindowTimers(*it);
        SendMessage(*it, WM_NCDESTROY, 0, 0);
    }
    for (HWND gone : order) ForgetNotifyIcons(gone);
    bool top = false;
    {
        Lock lock;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            Window* w = Find(*it);
            if (!w) continue;
            ForgetWindowInput(w);
            DestroyWindowMenu(*it);
            if (!w->parent && *it == hwnd) top = true;
            // Needs the parent pointer to find the sibling list, so it comes before the window is
            // freed.
            Unlink(w);
            for (Window* c : w->children) c->parent = nullptr;  // already being freed
            w->children.clear();
            // Only the root of the destroyed tree uncovers anything that stays. It is already
            // unlinked, so the invalidation does not reach the window itself.
            if (w->parent && *it == hwnd) {
                // The parent shows what the child covered.
                InvalidateUncovered(w->parent, w->rect);
            }
            for (auto& [k, other] : S().windows)
                if (other->owner == w) other->owner = nullptr;
            FreeWindow(w);
        }
    }
    if (top) NotifyDestroyed(hwnd);
    return TRUE;
}
