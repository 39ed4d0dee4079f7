// The window manager's shared state and what every part of it needs: the lock, the table of
// windows, lookups, screen positions of frames and client areas, and the sibling lists that hold
// the z-order. The calls live beside it by concern: classes (window_manager_classes.cpp),
// creation and destruction (window_manager_creation.cpp), relations and enumeration
// (window_manager_relations.cpp), positions, showing and z-order (window_manager_positions.cpp),
// longs, text and properties (window_manager_longs.cpp), regions and layering
// (window_manager_regions.cpp).
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/threads.h"
#include "user_internal.h"
#include "window_manager_internal.h"

namespace tarvex::user::detail {

std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}
int& LockDepth() {
    thread_local int depth = 0;
    return depth;
}
State& S() {
    static State* s = new State();  // lives to the end of the process: threads may outlive statics
    return *s;
}
DWORD CurrentThread() { return ::GetCurrentThreadId(); }

Window* Find(HWND hwnd) {
    auto& s = S();
    auto it = s.windows.find(reinterpret_cast<ULONG_PTR>(hwnd));
    if (it == s.windows.end()) return nullptr;
    return it->second.get();
}

Window* Top(Window* w) {
    while (w && w->parent) w = w->parent;
    return w;
}

bool IsVisibleChain(const Window* w) {
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

POINT ClientOrigin(const Window* w) {
    POINT p{w->client.left, w->client.top};
    if (w->parent) {
        POINT o = ClientOrigin(w->parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

static POINT ParentOrigin(const Window* w) {
    return w->parent ? ClientOrigin(w->parent) : POINT{0, 0};
}

RECT ScreenRect(const Window* w) {
    POINT o = ParentOrigin(w);
    RECT r = w->rect;
    OffsetRect(&r, o.x, o.y);
    return r;
}

RECT ScreenClient(const Window* w) {
    POINT o = ParentOrigin(w);
    RECT r = w->client;
    OffsetRect(&r, o.x, o.y);
    return r;
}

std::vector<Window*>& Siblings(Window* w) {
    return w->parent ? w->parent->children : S().topLevels;
}

void Unlink(Window* w) {
    auto& v = Siblings(w);
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
}

// Places w among its siblings: after `after` (a sibling), at the top (keeping top-most windows
// above others) or at the bottom.
void Link(Window* w, HWND insertAfter) {
    auto& v = Siblings(w);
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
    bool topmost = !w->parent && (w->exStyle & WS_EX_TOPMOST);
    if (insertAfter == HWND_BOTTOM) {
        v.push_back(w);
        return;
    }
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        auto it = v.begin();
        if (!topmost && !w->parent)
            while (it != v.end() && ((*it)->exStyle & WS_EX_TOPMOST)) ++it;
        it = v.insert(it, w);
        if (!w->parent) {
            // Owned windows stay above their owner: bring them along, keeping their order.
            std::vector<Window*> owned;
            for (Window* x : v) {
                bool ownedBy = false;
                for (Window* o = x->owner; o; o = o->owner)
                    if (o == w) ownedBy = true;
                if (ownedBy && !((x->exStyle & WS_EX_TOPMOST) && !topmost)) owned.push_back(x);
            }
            for (Window* x : owned) v.erase(std::remove(v.begin(), v.end(), x), v.end());
            it = std::find(v.begin(), v.end(), w);
            v.insert(it, owned.begin(), owned.end());
        }
        return;
    }
    Window* a = Find(insertAfter);
    auto it = a ? std::find(v.begin(), v.end(), a) : v.end();
    if (it != v.end() && !w->parent && !topmost && ((*it)->exStyle & WS_EX_TOPMOST)) {
        // A normal window does not go among the top-most ones: it goes just below them.
        it = v.begin();
        while (it != v.end() && ((*it)->exStyle & WS_EX_TOPMOST)) ++it;
        v.insert(it, w);
        return;
    }
    if (it == v.end()) {
        v.insert(v.begin(), w);
        return;
    }
    v.insert(it + 1, w);
}

}  // namespace tarvex::user::detail
