// Window classes and windows: creation and destruction with their message order, relations,
// z-order, styles and longs, text, placement (SetWindowPos and its friends), showing, enabling,
// coordinates, properties, window regions and layered windows.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "menu_internal.h"
#include "platform/threads.h"
#include "user_internal.h"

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

}  // namespace tarvex::user::detail

namespace {
void FreeWindow(tarvex::user::detail::Window* w);
void Unlink(tarvex::user::detail::Window* w);
}  // namespace

namespace tarvex::user::detail {
std::vector<HWND> ReleaseThreadWindows(DWORD thread) {
    Lock lock;
    std::vector<HWND> tops;
    std::vector<Window*> doomed;
    for (auto& [k, w] : S().windows)
        if (w->thread == thread) doomed.push_back(w.get());
    // Children of another thread's window can belong to this thread: free subtrees bottom up.
    std::vector<Window*> order;
    std::function<void(Window*)> collect = [&](Window* w) {
        for (Window* c : w->children) collect(c);
        order.push_back(w);
    };
    for (Window* w : doomed) {
        bool ancestorDoomed = false;
        for (Window* a = w->parent; a; a = a->parent)
            if (a->thread == thread) ancestorDoomed = true;
        if (!ancestorDoomed) collect(w);
    }
    for (Window* w : order) {
        if (!w->parent) tops.push_back(w->handle);
        ForgetWindowInput(w);
        if (S().caret.hwnd == w->handle) S().caret = Caret{};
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

ClassInfo* FindClass(LPCSTR name, HINSTANCE instance) {
    auto& s = S();
    auto matches = [&](const ClassInfo& c) {
        if (IS_INTRESOURCE(name))
            return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        return strcasecmp(c.name.c_str(), name) == 0;
    };
    if (!name) return nullptr;
    for (auto& c : s.classes)
        if (c->instance == instance && matches(*c)) return c.get();
    for (auto& c : s.classes)
        if ((c->style & CS_GLOBALCLASS) && matches(*c)) return c.get();
    if (!instance)
        for (auto& c : s.classes)
            if (matches(*c)) return c.get();
    return nullptr;
}

ATOM Register(const WNDCLASSEX& wc) {
    if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
        wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000)
        return 0;
    if (IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) return 0;
    Lock lock;
    auto& s = S();
    for (auto& c : s.classes) {
        if (c->instance == wc.hInstance && strcasecmp(c->name.c_str(), wc.lpszClassName) == 0)
            return c->proc == wc.lpfnWndProc ? c->atom : 0;
    }
    auto c = std::make_unique<ClassInfo>();
    c->atom = s.nextAtom++;
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtra = wc.cbClsExtra;
    c->wndExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSm = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->menuName = wc.lpszMenuName;
    c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    ATOM a = c->atom;
    s.classes.push_back(std::move(c));
    return a;
}

void FreeWindow(Window* w) {
    auto& s = S();
    if (w->update) DeleteObject(w->update);
    if (w->windowRgn) DeleteObject(w->windowRgn);
    ReleaseWindowDcs(w);
    if (w->surface) DeleteObject(w->surface);
    if (w->cls) w->cls->windows--;
    s.windows.erase(reinterpret_cast<ULONG_PTR>(w->handle));
}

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

void DestroyTree(HWND hwnd, std::vector<HWND>& order) {
    order.push_back(hwnd);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> kids;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return;
        for (Window* c : w->children) kids.push_back(c->handle);
    }
    for (HWND k : kids) {
        Lock lock;
        Window* c = Find(k);
        if (!c || c->destroying) continue;
        c->destroying = true;
        lock.unlock();
        DestroyTree(k, order);
    }
}

}  // namespace

// ---- Classes ------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc) return 0;
    WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                  wc->cbWndExtra,     wc->hInstance,    wc->hIcon,         wc->hCursor,
                  wc->hbrBackground,  wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
    return Register(*wc);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    Lock lock;
    ClassInfo* c = FindClass(className, instance);
    if (!c || c->instance != instance || c->windows > 0) return FALSE;
    auto& v = S().classes;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR className, WNDCLASSEX* out) {
    Lock lock;
    ClassInfo* c = FindClass(className, instance);
    if (!c || !out) return FALSE;
    *out = WNDCLASSEX{sizeof(WNDCLASSEX), c->style,    c->proc, c->clsExtra,
                      c->wndExtra,        c->instance, c->icon, c->cursor,
                      c->background,      c->menuName, nullptr, c->iconSm};
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* out) {
    WNDCLASSEX ex{};
    if (!out || !GetClassInfoEx(instance, className, &ex)) return FALSE;
    *out = WNDCLASS{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                    ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR out, int size) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !out || size <= 0) return 0;
    int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
    std::memcpy(out, w->cls->name.data(), static_cast<size_t>(n));
    out[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    ClassInfo* c = w->cls;
    switch (index) {
        case GCLP_HBRBACKGROUND:
            return reinterpret_cast<ULONG_PTR>(c->background);
        case GCLP_HCURSOR:
            return reinterpret_cast<ULONG_PTR>(c->cursor);
        case GCLP_HICON:
            return reinterpret_cast<ULONG_PTR>(c->icon);
        case GCLP_HICONSM:
            return reinterpret_cast<ULONG_PTR>(c->iconSm);
        case GCLP_WNDPROC:
            return reinterpret_cast<ULONG_PTR>(c->proc);
        case GCL_STYLE:
            return c->style;
        case GCL_CBWNDEXTRA:
            return static_cast<ULONG_PTR>(c->wndExtra);
        case GCL_CBCLSEXTRA:
            return static_cast<ULONG_PTR>(c->clsExtra);
        case GCW_ATOM:
            return c->atom;
        case GCLP_HMODULE:
            return reinterpret_cast<ULONG_PTR>(c->instance);
        case GCLP_MENUNAME:
            return reinterpret_cast<ULONG_PTR>(c->menuName);
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(ULONG_PTR) <= c->extra.size()) {
                ULONG_PTR v;
                std::memcpy(&v, c->extra.data() + index, sizeof v);
                return v;
            }
            return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    ULONG_PTR old = 0;
    {
        lock.unlock();
        old = GetClassLongPtr(hwnd, index);
        lock.lock();
    }
    ClassInfo* c = w->cls;
    switch (index) {
        case GCLP_HBRBACKGROUND:
            c->background = reinterpret_cast<HBRUSH>(value);
            break;
        case GCLP_HCURSOR:
            c->cursor = reinterpret_cast<HCURSOR>(value);
            break;
        case GCLP_HICON:
            c->icon = reinterpret_cast<HICON>(value);
            break;
        case GCLP_HICONSM:
            c->iconSm = reinterpret_cast<HICON>(value);
            break;
        case GCLP_WNDPROC:
            c->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GCL_STYLE:
            c->style = static_cast<UINT>(value);
            break;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= c->extra.size()) {
                std::memcpy(c->extra.data() + index, &value, sizeof value);
                break;
            }
            return 0;
    }
    return old;
}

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
    if (parentHwnd && parentHwnd != HWND_MESSAGE) {
        Window* p = Find(parentHwnd);
        if (!p) return nullptr;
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
    cls->windows++;
    w->style = style & ~WS_VISIBLE;
    if (!(style & WS_CHILD)) w->style |= WS_CLIPSIBLINGS;
    w->exStyle = exStyle;
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) ||
        (exStyle & WS_EX_DLGMODALFRAME))
        w->exStyle |= WS_EX_WINDOWEDGE;
    w->parent = parent;
    w->owner = owner;
    w->proc = cls->proc;
    w->instance = instance;
    w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    w->thread = CurrentThread();
    if (windowName && !IS_INTRESOURCE(windowName)) w->text = windowName;
    if (!(style & WS_CHILD)) {
        if (x == CW_USEDEFAULT) {
            int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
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
    lock.unlock();

    CREATESTRUCT cs{
        param,      instance,  menu,   parentHwnd, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!(style & WS_CHILD)) {
        MINMAXINFO mmi{};
        SendMinMax(hwnd, mmi);
        if (style & WS_THICKFRAME) {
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
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc.rgrc[0]));
    {
        Lock l2;
        Window* ww = Find(hwnd);
        if (!ww) return nullptr;
        ww->client = calc.rgrc[0];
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
        if (!w || w->thread != CurrentThread() || w->destroying) return FALSE;
        w->destroying = true;
    }
    SendParentNotify(hwnd, WM_DESTROY);
    if (IsWindowVisible(hwnd) || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VISIBLE)) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Owned windows go first.
    std::vector<HWND> ownedWindows;
    {
        Lock lock;
        for (auto& [k, other] : S().windows)
            if (other->owner && other->owner->handle == hwnd && !other->destroying)
                ownedWindows.push_back(other->handle);
    }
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
            S().focus = nullptr;
        }
        SendMessage(foc, WM_KILLFOCUS, 0, 0);
    }
    {
        Lock lock;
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
    bool top = false;
    {
        Lock lock;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            Window* w = Find(*it);
            if (!w) continue;
            ForgetWindowInput(w);
            DestroyWindowMenu(*it);
            if (!w->parent && *it == hwnd) top = true;
            Unlink(w);
            for (Window* c : w->children) c->parent = nullptr;  // already being freed
            w->children.clear();
            if (w->parent && *it == hwnd) {
                // The parent shows what the child covered.
                HRGN rg = CreateRectRgnIndirect(&w->rect);
                InvalidateLocked(w->parent, rg, true, false, false);
                DeleteObject(rg);
            }
            for (auto& [k, other] : S().windows)
                if (other->owner == w) other->owner = nullptr;
            FreeWindow(w);
        }
    }
    if (top) NotifyDestroyed(hwnd);
    return TRUE;
}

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
    if (w->parent && (w->style & WS_CHILD)) return w->parent->handle;
    return w->owner ? w->owner->handle : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    switch (flags) {
        case GA_PARENT:
            return w->parent ? w->parent->handle : nullptr;
        case GA_ROOT:
            return Top(w)->handle;
        case GA_ROOTOWNER: {
            Window* r = Top(w);
            while (r->owner) r = Top(r->owner);
            return r->handle;
        }
        default:
            return nullptr;
    }
}

HWND SetParent(HWND hwnd, HWND newParent) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    Window* p = newParent ? Find(newParent) : nullptr;
    if (newParent && !p) return nullptr;
    for (Window* a = p; a; a = a->parent)
        if (a == w) return nullptr;  // a window cannot become its own descendant
    HWND old = w->parent ? w->parent->handle : nullptr;
    bool visible = w->style & WS_VISIBLE;
    RECT screen = ScreenRect(w);
    RECT sc = ScreenClient(w);
    Window* oldParent = w->parent;
    Window* oldTop = Top(w);
    if (oldParent) {
        HRGN rg = CreateRectRgnIndirect(&w->rect);
        InvalidateLocked(oldParent, rg, true, false, false);
        DeleteObject(rg);
    }
    Unlink(w);
    w->parent = p;
    POINT o = p ? ClientOrigin(p) : POINT{0, 0};
    w->rect = screen;
    w->client = sc;
    OffsetRect(&w->rect, -o.x, -o.y);
    OffsetRect(&w->client, -o.x, -o.y);
    if (p) {
        p->children.insert(p->children.begin(), w);
        w->owner = nullptr;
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
    HWND ot = oldTop != w ? oldTop->handle : nullptr;
    HWND nt = newTop->handle;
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
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
    if (cmd == GW_OWNER) return w->owner ? w->owner->handle : nullptr;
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
            for (Window* t : S().topLevels)
                if (t->owner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                    return t->handle;
            return nullptr;
        default:
            return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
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
    for (Window* c : p->children)
        if (c->id == id) return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Lock lock;
    Window* w = Find(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}

namespace {
void Collect(Window* w, std::vector<HWND>& out) {
    for (Window* c : w->children) {
        out.push_back(c->handle);
        Collect(c, out);
    }
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lparam) {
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
    for (HWND h : list)
        if (IsWindow(h) && !proc(h, lparam)) return FALSE;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lparam) {
    std::vector<HWND> list;
    {
        Lock lock;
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
    bool started = childAfter == nullptr;
    for (Window* w : *list) {
        if (!started) {
            started = w->handle == childAfter;
            continue;
        }
        if (className) {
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
    if (processId) *processId = GetCurrentProcessId();
    return w->thread;
}

// ---- Longs --------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(w->parent  ? w->parent->handle
                                              : w->owner ? w->owner->handle
                                                         : nullptr);
        case GWLP_ID:
            return w->id;
        case GWL_STYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
        case GWLP_USERDATA:
            return w->userData;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
                LONG_PTR v;
                std::memcpy(&v, w->extra.data() + index, sizeof v);
                return v;
            }
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
                LONG v;
                std::memcpy(&v, w->extra.data() + index, sizeof v);
                return v;
            }
            return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        STYLESTRUCT ss{};
        {
            Lock lock;
            Window* w = Find(hwnd);
            if (!w) return 0;
            ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
        }
        ss.styleNew = static_cast<DWORD>(value);
        SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&ss));
        {
            Lock lock;
            Window* w = Find(hwnd);
            if (!w) return 0;
            DWORD& target = index == GWL_STYLE ? w->style : w->exStyle;
            target = ss.styleNew;
            if (index == GWL_STYLE) {
                // Visibility and disabling have their own calls; keep the bits honest.
                if ((ss.styleOld ^ ss.styleNew) & WS_VISIBLE) {
                    Window* top = Top(w);
                    if (ss.styleNew & WS_VISIBLE) InvalidateWhole(w, true);
                    if (w->parent) {
                        HRGN rg = CreateRectRgnIndirect(&w->rect);
                        InvalidateLocked(w->parent, rg, true, false, false);
                        DeleteObject(rg);
                    }
                    (void)top;
                }
            }
        }
        SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&ss));
        return static_cast<LONG_PTR>(static_cast<LONG>(ss.styleOld));
    }
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    LONG_PTR old;
    switch (index) {
        case GWLP_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            if (!value) return 0;
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWLP_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT: {
            old = reinterpret_cast<LONG_PTR>(w->owner ? w->owner->handle : nullptr);
            if (w->parent) return old;
            Window* o = Find(reinterpret_cast<HWND>(value));
            w->owner = o ? Top(o) : nullptr;
            return old;
        }
        case GWLP_ID:
            old = w->id;
            w->id = value;
            return old;
        case GWLP_USERDATA:
            old = w->userData;
            w->userData = value;
            return old;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
                std::memcpy(&old, w->extra.data() + index, sizeof old);
                std::memcpy(w->extra.data() + index, &value, sizeof value);
                return old;
            }
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
                LONG o32, v32 = static_cast<LONG>(value);
                std::memcpy(&o32, w->extra.data() + index, sizeof o32);
                std::memcpy(w->extra.data() + index, &v32, sizeof v32);
                return o32;
            }
            return 0;
    }
}

// ---- Text ---------------------------------------------------------------------------------

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                        : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = 0;
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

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
            HRGN rg = CreateRectRgnIndirect(&oldRect);
            InvalidateLocked(parent, rg, true, false, false);
            DeleteObject(rg);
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
        if (!top->parent && top == w) EnsureSurface(top);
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

bool Contains(Window* w, POINT screen) {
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
        if (Contains(k, screen)) return k;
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
        if (!Contains(t, screen)) continue;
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
        if (Contains(k, s)) return k->handle;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

// ---- Properties ---------------------------------------------------------------------------

namespace {
std::string PropKey(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}
}  // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !name) return FALSE;
    w->props[PropKey(name)] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(PropKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !name) return nullptr;
    auto it = w->props.find(PropKey(name));
    if (it == w->props.end()) return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

// ---- Regions and layering -----------------------------------------------------------------

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    HWND top;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return 0;
        if (w->windowRgn) DeleteObject(w->windowRgn);
        w->windowRgn = region;
        if (w->parent) {
            HRGN rg = CreateRectRgnIndirect(&w->rect);
            InvalidateLocked(w->parent, rg, true, false, false);
            DeleteObject(rg);
        }
        if (redraw) InvalidateWhole(w, true);
        top = Top(w)->handle;
    }
    NotifyPresenter(top);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN out) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !w->windowRgn || !out) return ERROR;
    return CombineRgn(out, w->windowRgn, nullptr, RGN_COPY);
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w || w->parent || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
        w->layeredSet = true;
        w->perPixel = false;
        w->alpha = (flags & LWA_ALPHA) ? alpha : 255;
        w->keyed = flags & LWA_COLORKEY;
        w->key = key;
    }
    NotifyPresenter(hwnd);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layeredSet || w->perPixel) return FALSE;
    if (key) *key = w->key;
    if (alpha) *alpha = w->alpha;
    if (flags) *flags = (w->keyed ? LWA_COLORKEY : 0) | (w->alpha != 255 ? LWA_ALPHA : 0);
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* pos, SIZE* size, HDC srcDc, POINT* srcPoint,
                         COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w || w->parent || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    }
    if (pos || size) {
        RECT r;
        GetWindowRect(hwnd, &r);
        int x = pos ? pos->x : r.left, y = pos ? pos->y : r.top;
        int cx = size ? size->cx : r.right - r.left, cy = size ? size->cy : r.bottom - r.top;
        SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        EnsureSurface(w);
        if (srcDc) {
            HDC mem = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(mem, w->surface);
            POINT sp = srcPoint ? *srcPoint : POINT{0, 0};
            BitBlt(mem, 0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, srcDc,
                   sp.x, sp.y, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
        }
        w->layeredSet = true;
        w->perPixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
        w->alpha = blend ? blend->SourceConstantAlpha : 255;
        w->keyed = flags & ULW_COLORKEY;
        w->key = key;
        if (w->update) {
            DeleteObject(w->update);
            w->update = nullptr;
        }
        w->erase = w->ncPaint = false;
    }
    NotifyPresenter(hwnd);
    return TRUE;
}
