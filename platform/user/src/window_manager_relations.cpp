// Relations between windows (parent, owner, siblings, ancestors), their states, dialog item
// lookup, enumeration and finding windows by class and title.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/threads.h"
#include "user_internal.h"
#include "window_manager_internal.h"

using namespace tarvex::user;
using namespace tarvex::user::detail;

// ---- Relations and enumeration ----------------------------------------------------------

BOOL IsWindow(HWND hwnd) {
    Lock lock;
    return Find(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    return w && IsVisibleChain(w);
}

BOOL IsWindowEnabled(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// True at any depth. The walk starts at the parent, so a window is not its own child, and owner
// links do not count.
BOOL IsChild(HWND parent, HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    Window* p = Find(parent);
    if (!w || !p) return FALSE;
    for (Window* a = w->parent; a; a = a->parent)
        if (a == p) return TRUE;
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

HWND GetParent(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    // A child window reports its parent. The others report their owner, which may be null, so a
    // null result does not by itself mean a bad handle.
    if (w->parent && (w->style & WS_CHILD)) return w->parent->handle;
    return w->owner ? w->owner->handle : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    switch (flags) {
        // Unlike GetParent, this never falls back to the owner.
        case GA_PARENT:
            return w->parent ? w->parent->handle : nullptr;
        case GA_ROOT:
            return Top(w)->handle;
        case GA_ROOTOWNER: {
            // Climbs parents and owners in turn. For a dialog owned by a control inside a main
            // window, it goes from the dialog to the control, then up to the main window, and
            // stops there because that has no owner.
            Window* r = Top(w);
            while (r->owner) r = Top(r->owner);
            return r->handle;
        }
        default:
            return nullptr;
    }
}

// Moves the window to another parent, or to the top level for null, while keeping its place on the
// screen. A former top-level window returns the desktop handle, so null always means failure.
HWND SetParent(HWND hwnd, HWND newParent) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    Window* p = newParent ? Find(newParent) : nullptr;
    if (newParent && !p) return nullptr;
    // The walk begins at the new parent itself, so making a window its own parent is refused too.
    for (Window* a = p; a; a = a->parent)
        if (a == w) return nullptr;  // a window cannot become its own descendant
    HWND old = w->parent ? w->parent->handle : nullptr;
    bool visible = w->style & WS_VISIBLE;
    // Both rectangles are turned into screen coordinates while the old parent link still stands,
    // as the stored ones are relative to that parent.
    RECT screen = ScreenRect(w);
    RECT sc = ScreenClient(w);
    Window* oldParent = w->parent;
    Window* oldTop = Top(w);
    // Must come before the rectangle is rewritten below: here it is still in the old parent's
    // coordinates.
    if (oldParent) {
        InvalidateUncovered(oldParent, w->rect);
    }
    Unlink(w);
    w->parent = p;
    // Converts the screen rectangles to the new parent's client coordinates. A left edge at 150
    // with the client origin at 100 becomes 50; at the top level nothing is subtracted.
    POINT o = p ? ClientOrigin(p) : POINT{0, 0};
    w->rect = screen;
    w->client = sc;
    OffsetRect(&w->rect, -o.x, -o.y);
    OffsetRect(&w->client, -o.x, -o.y);
    if (p) {
        // The front of the list is the top of the z-order, so the window lands above its new
        // siblings. It now has a parent instead of an owner.
        p->children.insert(p->children.begin(), w);
        w->owner = nullptr;
        // As a child the window gives up its own surface, and the pointer is cleared so that the
        // deleted bitmap is not used again.
        if (w->surface) {
            DeleteObject(w->surface);
            w->surface = nullptr;
        }
    } else {
        Link(w, HWND_TOP);
    }
    ReleaseWindowDcs(w);
    if (visible) InvalidateWhole(w, true);
    Window* newTop = Top(w);
    // A window that was its own top needs no notice for the old place, since the new top covers
    // it. Otherwise both the old and the new top-level window are told.
    HWND ot = oldTop != w ? oldTop->handle : nullptr;
    HWND nt = newTop->handle;
    // Handles were collected first because the Window pointers must not be used once the lock is
    // released.
    lock.unlock();
    if (ot) NotifyPresenter(ot);
    NotifyPresenter(nt);
    return old ? old : GetDesktopWindow();
}

HWND GetDesktopWindow() {
    // The desktop is not a window of ours; a fixed pseudo handle stands for it.
    return reinterpret_cast<HWND>(0x10000);
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    // Child and owner do not depend on the window's place among its siblings, so they are answered
    // before that list is searched.
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
    if (cmd == GW_OWNER) return w->owner ? w->owner->handle : nullptr;
    // Siblings run from top to bottom: GW_HWNDNEXT goes one lower, GW_HWNDPREV one higher. Past
    // either end the result is null, with no wrapping.
    auto& v = Siblings(w);
    auto it = std::find(v.begin(), v.end(), w);
    switch (cmd) {
        case GW_HWNDFIRST:
            return v.front()->handle;
        case GW_HWNDLAST:
            return v.back()->handle;
        case GW_HWNDNEXT:
            return (it + 1) != v.end() ? (*(it + 1))->handle : nullptr;
        case GW_HWNDPREV:
            return it != v.begin() ? (*(it - 1))->handle : nullptr;
        case GW_ENABLEDPOPUP:
            // Picks the topmost window owned directly by this one that is both visible and
            // enabled.
            for (Window* t : S().topLevels)
                if (t->owner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                    return t->handle;
            return nullptr;
        default:
            return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    // Null stands for the desktop, whose children are the top-level windows.
    if (!hwnd) {
        Lock lock;
        return S().topLevels.empty() ? nullptr : S().topLevels.front()->handle;
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDlgItem(HWND parent, int id) {
    Lock lock;
    Window* p = Find(parent);
    if (!p) return nullptr;
    // Looks at direct children only, not deeper ones. If several share an id, the one highest in
    // the z-order wins.
    for (Window* c : p->children)
        if (c->id == id) return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    // Zero can mean an unknown window as well as a control whose id is 0.
    return w ? static_cast<int>(w->id) : 0;
}

namespace {
// Adds each child followed at once by its own descendants: children A and B, where A holds A1,
// give A, A1, B. The caller must hold the lock.
void Collect(Window* w, std::vector<HWND>& out) {
    for (Window* c : w->children) {
        out.push_back(c->handle);
        Collect(c, out);
    }
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lparam) {
    // Handles are copied under the lock and the callback runs without it, so the callback may
    // create, destroy or reorder windows. Those destroyed meanwhile are skipped, and new ones are
    // not visited.
    std::vector<HWND> list;
    {
        Lock lock;
        Window* p = Find(parent);
        if (!p || !proc) return FALSE;
        Collect(p, list);
    }
    for (HWND h : list)
        if (IsWindow(h) && !proc(h, lparam)) return FALSE;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lparam) {
    std::vector<HWND> list;
    {
        Lock lock;
        for (Window* t : S().topLevels) list.push_back(t->handle);
    }
    // Walks the copied list in the z-order of the moment it was taken. A callback returning FALSE
    // ends the walk and makes the result FALSE.
    for (HWND h : list)
        if (IsWindow(h) && !proc(h, lparam)) return FALSE;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lparam) {
    std::vector<HWND> list;
    {
        Lock lock;
        // Filters by the thread stored in the window. A thread without top-level windows gives an
        // empty list and so TRUE.
        for (Window* t : S().topLevels)
            if (t->thread == threadId) list.push_back(t->handle);
    }
    for (HWND h : list)
        if (IsWindow(h) && !proc(h, lparam)) return FALSE;
    return TRUE;
}

HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    Lock lock;
    std::vector<Window*>* list = &S().topLevels;
    if (parent) {
        Window* p = Find(parent);
        if (!p) return nullptr;
        list = &p->children;
    }
    // The search begins with the sibling after childAfter, so passing the last result finds the
    // next match. If childAfter is not in this list, nothing is found.
    bool started = childAfter == nullptr;
    for (Window* w : *list) {
        if (!started) {
            started = w->handle == childAfter;
            continue;
        }
        if (className) {
            // The class may be an atom carried in the pointer's low word, which must not be read
            // as a string. Class names compare without regard to case, titles exactly.
            if (IS_INTRESOURCE(className)) {
                if (w->cls->atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className)))
                    continue;
            } else if (strcasecmp(w->cls->name.c_str(), className) != 0) {
                continue;
            }
        }
        if (windowName && w->text != windowName) continue;
        return w->handle;
    }
    return nullptr;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    // Windows here belong to the calling process. For an unknown window the function has already
    // returned 0 and left the output untouched.
    if (processId) *processId = GetCurrentProcessId();
    return w->thread;
}
